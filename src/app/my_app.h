#pragma once

#include <QObject>

class QQmlApplicationEngine;

// The application object: owns the long-lived services and starts the
// user interface at the route "/".
class MyApp : public QObject
{
    Q_OBJECT

public:
    explicit MyApp(QObject *parent = nullptr);

    // Loads the root window; false when it could not be created.
    bool start(QQmlApplicationEngine &engine);
};
