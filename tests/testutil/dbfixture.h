#pragma once

#include "app/datamodule.h"
#include "store/session.h"
#include "testutil/qtprint.h"
#include "testutil/ui/scriptedprompt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

/// A fresh installation database in a temporary data folder and the data module DM1 connected to it.
/// Derive test fixtures from it.
class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs a statement directly (setting up rows for a test), values bound in order.
    void exec(const QString& sql, const QVariantList& values = {});
    /// The first column of the first row of a statement.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    /// Number of rows of a table.
    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {});

    QTemporaryDir dir;
    QString dbPath;
    std::unique_ptr<TDM1> dm;
    /// A session on the data module's connection, with no operator: what rules run in.
    Session session;
};
