/*
 * Builds the main window around an MDI area for every child screen and publishes it as Fmain1. It
 * titles the window with the shop name read from ATdanwei1's first row.
 */
#include "app/tfmain1.h"

#include "app/appinfo.h"
#include "app/datamodule.h"

#include <QMdiArea>

TFmain1* Fmain1 = nullptr;

TFmain1::TFmain1(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_children(m_mdi)
{
    setObjectName(QStringLiteral("TFmain1"));
    setCentralWidget(m_mdi);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Fmain1 = this;
}

TFmain1::~TFmain1()
{
    // The global is cleared only while it still names this window.
    if (Fmain1 == this)
        Fmain1 = nullptr;
}

void TFmain1::refreshCaption()
{
    QString shop;
    if (!DM1->ATdanwei1->isOpen())
        DM1->ATdanwei1->open();
    if (!DM1->ATdanwei1->isEmpty()) {
        DM1->ATdanwei1->first();
        shop = DM1->ATdanwei1->text(QStringLiteral("mczc"));
    }
    setWindowTitle(productTitle() + QStringLiteral("［使用单位：") + shop + QStringLiteral("］"));
}
