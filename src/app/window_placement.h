#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QQmlApplicationEngine;
class QQuickWindow;

// Where the window opens and how large: as the user left it, or on a first
// start as large as 1280 x 720 allows inside the screen's available area.
struct WindowPlace
{
    QRect geometry;
    bool fullScreen = false;
};

// The smallest window the screens are laid out for (the narrow sign-in form
// still fits): the window cannot be made smaller, and a kept place that is
// smaller opens at this size.
inline constexpr QSize kMinimumWindowSize(480, 360);

// 1280 x 720 where the area holds it, else the largest 16:9 size inside it.
[[nodiscard]] QSize firstWindowSize(QSize available);

// The place kept in the file, no smaller than the minimum and moved inside
// the available area where it lies partly outside; nothing where it is
// unreadable or larger than the area.
[[nodiscard]] std::optional<WindowPlace> readWindowPlace(const QString &file,
                                                         const QRect &available);
[[nodiscard]] QString writeWindowPlace(const QString &file, const WindowPlace &place);

// Opens the application's window at its place and keeps the place, the
// window's last ordinary geometry and whether it was full screen, when the
// application quits.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    WindowPlacement(QString file, const QRect &available, QObject *parent = nullptr);

    // Before the window's QML is loaded.
    void applyTo(QQmlApplicationEngine &engine) const;
    // After it is loaded.
    void follow(QQuickWindow *window);

private:
    void noteGeometry();
    void save() const;

    QString m_file;
    WindowPlace m_place;
    QPointer<QQuickWindow> m_window;
};
