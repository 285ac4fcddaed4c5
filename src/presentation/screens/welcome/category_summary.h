#pragma once

#include "logic/blocs/categories/caty_bloc.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One section's category holder as its home tile shows it: a progress
// indicator while a load is under way, the tile with the number of categories
// once loaded (a failed load counts none; its category screen retries), and
// the section's error text before any load was asked for. The count is the
// holder's whole list, whatever a category screen searches for in it.
class CategorySummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CatyBloc *bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] CatyBloc *bloc() const { return m_bloc; }
    void setBloc(CatyBloc *bloc);

    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool loaded() const;
    // "24 Channels" for 24 categories.
    [[nodiscard]] QString countText() const;

signals:
    void blocChanged();
    void changed();

private:
    QPointer<CatyBloc> m_bloc;
};
