/*
 * Runs the application as a child process and gathers its standard error in m_errors, both when
 * the process signals new text and on each call of lines().
 */
#include "lumaro_process.h"

QString logLine(const QString &line)
{
    return QStringLiteral("lumaro: ") + line;
}

LumaroProcess::LumaroProcess(const QString &folder, const QProcessEnvironment &environment)
{
    QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
    merged.insert(QStringLiteral("LUMARO_DATA_DIR"), folder);
    // Where the toolkit expects one; without it, it warns on every start.
    merged.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // Inserted last, so that the caller's values win over the two above.
    merged.insert(environment);
    m_process.setProcessEnvironment(merged);
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                     [this] { m_errors += m_process.readAllStandardError(); });
    QObject::connect(&m_process, &QProcess::finished, &m_process, [this] { m_exited = true; });
    m_process.start(QStringLiteral(LUMARO_EXECUTABLE), {});
}

LumaroProcess::~LumaroProcess()
{
    m_process.kill();
    // Waits while m_errors and m_exited still exist: the connected lambdas use them, and they are
    // destroyed before m_process.
    m_process.waitForFinished();
}

QStringList LumaroProcess::lines()
{
    m_errors += m_process.readAllStandardError();
    return QString::fromUtf8(m_errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
