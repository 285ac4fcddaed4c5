#pragma once

#include <QStringList>
#include <QtGlobal>

// Captures the lines written to the application's debug log while it lives.
// Other categories still reach the previous handler.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] QStringList lines() const;
    // True when any captured line contains the text.
    [[nodiscard]] bool anyLineContains(const QString &text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous = nullptr;
    LogCapture *m_outer = nullptr;
    QStringList m_lines;
};
