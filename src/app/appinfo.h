#pragma once

#include <QString>

/// The product title shown in the application title and the main window caption.
inline QString productTitle()
{
    return QStringLiteral("Kelvara进销存");
}

#ifndef KELVARA_VERSION
#define KELVARA_VERSION "0.0.0"
#endif

/// The program's version, as `kelvara --version` prints it.
inline QString programVersion()
{
    return QStringLiteral(KELVARA_VERSION);
}

/// The database-lost message: the program cannot run without its database.
inline QString databaseLostText()
{
    return QStringLiteral("数据库文件丢失，软件无法运行，请重新复制本软件！");
}
