#pragma once

#include "admin/dbcare.h"

class TDM1;

/// The screens' data module as file care sees it.
class DataModuleHolder : public dbcare::DataHolder
{
public:
    explicit DataModuleHolder(TDM1& dm) : m_dm(dm) {}
    Connection& connection() override;
    void closeConnection() override;
    void reopenConnection() override;
    void showCleared(const QString& view, const QString& table) override;

private:
    TDM1& m_dm;
};
