#include "helpers/log.h"

Q_LOGGING_CATEGORY(lumaroLog, "lumaro")

void writeLog(const QString &line)
{
    qCDebug(lumaroLog).noquote() << line;
}
