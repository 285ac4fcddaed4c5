#pragma once

#include <QObject>

class QGuiApplication;

// The keys the application has handled and where the focus went, for whoever
// drives it from outside (the end-to-end test waits on these lines instead of
// sleeping): "Key Down" once a press has been handled whole (at its release,
// which no item can keep from the application), "Focus a/b/<Type>" with the
// objectNames down to the focused item. Names only, never typed text. Written
// only while QT_LOGGING_RULES turns "lumaro.input.debug" on at start.
class InputLog : public QObject
{
    Q_OBJECT

public:
    explicit InputLog(QGuiApplication &application);

    [[nodiscard]] static bool wanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
