/*
 * Restores the window's place at start-up and writes it back as JSON at quit. The constructor
 * reads the file or works out a centred first size, applyTo() hands the result to the engine
 * before the QML loads, and follow() then tracks the live window. The geometry is noted as it
 * changes, while the full-screen state is read only when saving.
 */
#include "app/window_placement.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"
#include "repository/models/json.h"
#include "repository/models/json_dump.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr QSize kPreferredSize(1280, 720);

// A whole number that fits an int; anything else reads as 0.
int wholeNumber(JsonValue &value)
{
    std::int64_t number = 0;
    // A fraction such as 12.5 or a string ends here too. A width or height that becomes 0 makes
    // the rectangle empty, and readWindowPlace() then drops the whole place.
    if (value.get_int64().get(number) != simdjson::SUCCESS ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

// The place as kept; missing or odd fields read as 0 and windowed.
WindowPlace readPlace(JsonObject &object)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    object.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == "x")
            x = wholeNumber(value);
        else if (key == "y")
            y = wholeNumber(value);
        else if (key == "width")
            width = wholeNumber(value);
        else if (key == "height")
            height = wholeNumber(value);
        else if (key == "fullScreen")
            fullScreen = value.get_bool().get(fullScreen) == simdjson::SUCCESS && fullScreen;
    });
    return {QRect(x, y, width, height), fullScreen};
}

} // namespace

QSize firstWindowSize(QSize available)
{
    if (available.width() >= kPreferredSize.width() &&
        available.height() >= kPreferredSize.height())
        return kPreferredSize;
    // Width decides first, height only if that is too tall. An area of 1024 x 768 gives 1024 x
    // 576; one of 1920 x 600 would need a height of 1080, so it gives 1066 x 600, rounded down.
    const int byWidth = available.width() * 9 / 16;
    if (byWidth <= available.height())
        return {available.width(), byWidth};
    return {available.height() * 16 / 9, available.height()};
}

std::optional<WindowPlace> readWindowPlace(const QString &file, const QRect &available)
{
    QFile kept(file);
    // A first start, with no file yet, ends here and gets the default place.
    if (!kept.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = kept.readAll();
    WindowPlace place;
    // Text that cannot be parsed counts as no kept place, so a damaged file does not stop the
    // start.
    try {
        place = readJsonObject({text.constData(), std::size_t(text.size())}, readPlace);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const QRect &geometry = place.geometry;
    // A larger screen that went away, or a file that was tampered with.
    if (geometry.isEmpty() || geometry.width() > available.width() ||
        geometry.height() > available.height())
        return std::nullopt;
    // Window frames and a moved screen may leave it a little outside; a window
    // too small to use is given the smallest usable size.
    QRect inside(geometry.topLeft(),
                 geometry.size().expandedTo(kMinimumWindowSize).boundedTo(available.size()));
    // QRect's right() is left + width - 1, hence the + 1. With an area from 0 to 1919 and a window
    // 1280 wide, the largest left edge is 640, so a kept x of 900 becomes 640. Bounding the size
    // to the area first keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    inside.moveLeft(
        std::clamp(inside.left(), available.left(), available.right() - inside.width() + 1));
    inside.moveTop(
        std::clamp(inside.top(), available.top(), available.bottom() - inside.height() + 1));
    return WindowPlace{inside, place.fullScreen};
}

// Returns the reason for a failure, or an empty text when the file was written.
QString writeWindowPlace(const QString &file, const WindowPlace &place)
{
    const nlohmann::ordered_json kept{{"x", place.geometry.x()},
                                      {"y", place.geometry.y()},
                                      {"width", place.geometry.width()},
                                      {"height", place.geometry.height()},
                                      {"fullScreen", place.fullScreen}};
    return writePrivateFile(file, QByteArray::fromStdString(dumpJson(kept)));
}

WindowPlacement::WindowPlacement(QString file, const QRect &available, QObject *parent)
    : QObject(parent), m_file(std::move(file))
{
    if (const std::optional<WindowPlace> kept = readWindowPlace(m_file, available)) {
        m_place = *kept;
    } else {
        QRect first(QPoint(), firstWindowSize(available.size()));
        // Centring on the area, not on its size, keeps the offset of a panel or of a screen that
        // does not start at 0, 0.
        first.moveCenter(available.center());
        m_place.geometry = first;
    }
    // The application object must exist before this one is made, since its signal triggers the
    // save.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &WindowPlacement::save);
}

void WindowPlacement::applyTo(QQmlApplicationEngine &engine) const
{
    QVariantMap place{{QStringLiteral("x"), m_place.geometry.x()},
                      {QStringLiteral("y"), m_place.geometry.y()},
                      {QStringLiteral("width"), m_place.geometry.width()},
                      {QStringLiteral("height"), m_place.geometry.height()}};
    // The ordinary geometry is passed along even for full screen; otherwise visibility is left to
    // the QML.
    if (m_place.fullScreen)
        place.insert(QStringLiteral("visibility"), QWindow::FullScreen);
    engine.setInitialProperties(place);
}

void WindowPlacement::follow(QQuickWindow *window)
{
    // A null window is accepted: nothing is tracked then, and save() leaves the file as it was.
    m_window = window;
    if (!window)
        return;
    window->setMinimumSize(kMinimumWindowSize);
    // A move or resize may change several of these; each signal reads the whole geometry again, so
    // their order does not matter.
    for (const auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, changed, this, &WindowPlacement::noteGeometry);
}

void WindowPlacement::noteGeometry()
{
    // Full screen and maximised sizes are not the size to come back to.
    if (m_window && m_window->visibility() == QWindow::Windowed)
        m_place.geometry = m_window->geometry();
}

void WindowPlacement::save() const
{
    if (!m_window)
        return;
    // The geometry is the last one noted while windowed. A window of 1000 x 600 that is full
    // screen at quit is kept as 1000 x 600 with fullScreen true.
    WindowPlace place = m_place;
    place.fullScreen = m_window->visibility() == QWindow::FullScreen;
    const QString failure = writeWindowPlace(m_file, place);
    if (!failure.isEmpty())
        writeLog(QStringLiteral("The window's place could not be kept: ") + failure);
}
