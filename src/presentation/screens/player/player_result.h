#pragma once

#include <QString>
#include <QVariant>

// What the full-screen player handed back, as the debug log tells it after
// "DATA: ": "nothing", or "position 754 s of 5400 s".
[[nodiscard]] QString playerResultText(const QVariant &result);
