#pragma once

#include <QDialog>
#include <QString>

class DBGrid;
class QLineEdit;
class QPushButton;
struct RecipeKind;

/// What sets the assembly dialog and the split dialog apart: their words, field names and chooser modes.
struct RecipeDialogSpec
{
    QString objectName; ///< "TFzu1"
    QString title;      ///< "商品组装/打包"
    const RecipeKind* kind = nullptr;
    QString step1;               ///< "步骤一：选择组装而成的整件"
    QString step2;               ///< "步骤二：选择组装所需的零件"
    QString quantityName;        ///< "zzsl"
    QString quantityCaption;     ///< "组装数量"
    QStringList quantityHelp;    ///< the two explaining lines
    QString coefficientName;     ///< "zzxs"
    QString coefficientCaption;  ///< "组装系数"
    QStringList coefficientHelp; ///< the two explaining lines
    QString neededTitle;         ///< the grid's `sl` title: "组装所需数量"
    QString applyCaption;        ///< "确定组装"
    QString wholeMode;           ///< the chooser's mode for the whole item: "zu1"
    QString partMode;            ///< and for a part: "zu2"

    static RecipeDialogSpec assembly();
    static RecipeDialogSpec split();
};

/// The assembly or split dialog: step one chooses the whole item and the quantity, step two builds its
/// stored recipe of parts with their coefficients; the main button changes the whole item's and every
/// part's stock. The dialog stays open for the next one.
class RecipeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RecipeDialog(RecipeDialogSpec spec, QWidget* parent = nullptr);
    ~RecipeDialog() override;

    const RecipeDialogSpec& spec() const { return m_spec; }
    /// The hidden keys of the chosen whole item and part (0: none).
    qint64 wholeId() const { return m_wholeId; }
    qint64 partId() const { return m_partId; }

    QLineEdit* txm1 = nullptr;
    QLineEdit* ppgg1 = nullptr;
    QLineEdit* dw1 = nullptr;
    QLineEdit* kcsl1 = nullptr;
    QLineEdit* quantity = nullptr; ///< `zzsl` / `cfsl`
    QLineEdit* txm2 = nullptr;
    QLineEdit* ppgg2 = nullptr;
    QLineEdit* dw2 = nullptr;
    QLineEdit* kcsl2 = nullptr;
    QLineEdit* coefficient = nullptr;         ///< `zzxs` / `cfxs`
    QPushButton* chooseWholeButton = nullptr; ///< "选择整件"
    QPushButton* choosePartButton = nullptr;  ///< "选择零件"
    QPushButton* SB1 = nullptr;               ///< "新增"
    QPushButton* SB2 = nullptr;               ///< "删除"
    DBGrid* grid = nullptr;
    QPushButton* applyButton = nullptr; ///< "确定组装" / "确定拆分"
    QPushButton* cancelButton = nullptr;

public slots:
    void chooseWhole();
    void choosePart();
    /// "新增": adds the part to the whole item's recipe.
    void addPart();
    /// "删除": removes the selected recipe row.
    void removePart();
    /// "确定组装" / "确定拆分".
    void apply();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void clearAll();
    void clearWhole();
    void clearPart();
    void setWhole(qint64 id, const QString& ppgg, const QString& dw, const QString& kcsl);
    void lookUp(const QString& code, bool whole);
    void onQuantityChanged();
    void reloadRecipe();
    void focusField(const QString& field);

    RecipeDialogSpec m_spec;
    qint64 m_wholeId = 0;
    qint64 m_partId = 0;
};

/// The assembly dialog "商品组装/打包".
class TFzu1 : public RecipeDialog
{
    Q_OBJECT
public:
    explicit TFzu1(QWidget* parent = nullptr) : RecipeDialog(RecipeDialogSpec::assembly(), parent) {}
};

/// The split dialog "商品拆分/拆包".
class TFchai1 : public RecipeDialog
{
    Q_OBJECT
public:
    explicit TFchai1(QWidget* parent = nullptr) : RecipeDialog(RecipeDialogSpec::split(), parent) {}
};
