/*
 * Passes lines from QML unchanged to the shared debug log.
 */
#include "helpers/log_qml.h"

#include "helpers/log.h"

void DebugLogQml::write(const QString &line) const
{
    writeLog(line);
}
