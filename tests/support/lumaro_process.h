#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// A line of the application's debug log as it reaches standard error.
[[nodiscard]] QString logLine(const QString &line);

// One start of the application itself (the lumaro executable, offscreen) on a
// data folder, killed when it goes out of scope. Tests that use it depend on
// the lumaro target.
class LumaroProcess
{
public:
    // environment: set on top of the test's own.
    explicit LumaroProcess(const QString &folder,
                           const QProcessEnvironment &environment = QProcessEnvironment());
    ~LumaroProcess();
    LumaroProcess(const LumaroProcess &) = delete;
    LumaroProcess &operator=(const LumaroProcess &) = delete;

    QProcess &process() { return m_process; }
    [[nodiscard]] bool running() const { return m_process.state() == QProcess::Running; }
    [[nodiscard]] bool exited() const { return m_exited; }
    // What it wrote to standard error so far, line by line.
    [[nodiscard]] QStringList lines();
    [[nodiscard]] bool logged(const QString &line) { return lines().contains(logLine(line)); }

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    QByteArray m_errors;
    bool m_exited = false;
};
