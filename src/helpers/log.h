#pragma once

#include <QLoggingCategory>
#include <QString>

// The application's debug log: one category, silenced with
// QT_LOGGING_RULES="lumaro.debug=false". Lines are written exactly as given.
Q_DECLARE_LOGGING_CATEGORY(lumaroLog)

void writeLog(const QString &line);
