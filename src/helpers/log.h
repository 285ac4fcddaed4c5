#pragma once

#include <QLoggingCategory>
#include <QString>

// The application's debug log: one category, silenced with
// QT_LOGGING_RULES="lumaro.debug=false". Lines are written exactly as given.
Q_DECLARE_LOGGING_CATEGORY(lumaroLog)

void writeLog(const QString &line);

class QUrl;

// An address as the log may show it: without user name and password before
// the host, and with the value of its "password" query parameter left out.
[[nodiscard]] QString addressForLog(const QUrl &url);
