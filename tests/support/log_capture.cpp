/*
 * Keeps the messages of the "lumaro" category in the current capture and stops them there. The
 * handler is a plain static function, so it finds its object through `current`.
 */
#include "log_capture.h"

#include <cstring>

namespace {
LogCapture *current = nullptr;
}

LogCapture::LogCapture() : m_outer(current)
{
    current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

QStringList LogCapture::lines() const
{
    return m_lines;
}

bool LogCapture::anyLineContains(const QString &text) const
{
    for (const QString &line : m_lines)
        if (line.contains(text))
            return true;
    return false;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (current && context.category && std::strcmp(context.category, "lumaro") == 0) {
        // The bare message, without the "lumaro: " that logLine() puts before it.
        current->m_lines.append(message);
        return;
    }
    if (current && current->m_previous)
        current->m_previous(type, context, message);
}
