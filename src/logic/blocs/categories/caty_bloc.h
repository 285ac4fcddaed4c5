#pragma once

#include "logic/models/category_list_model.h"
#include "logic/state_holder.h"
#include "repository/models/category.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <vector>

class IpTvApi;

// The state of one section's category list: a failed request is told apart
// from an empty section.
struct CatyState
{
    enum class Kind { Initial, Loading, Success, Failure };
    Kind kind = Kind::Initial;
    // The list of the last completed request, in the provider's order.
    std::vector<CategoryModel> categories;
};

// What the live, movie and series category holders share; they differ in the
// action they ask for and the names of their states.
class CatyBloc : public StateHolder<CatyState>
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    Q_PROPERTY(RecordListModel *categories READ categories CONSTANT)

public:
    // The state's kind, as QML reads it; for the live section the states
    // LiveCatyInitial, LiveCatyLoading, LiveCatySuccess and LiveCatyFailure.
    enum Kind { Initial, Loading, Success, Failure };
    Q_ENUM(Kind)

    CatyBloc(const IpTvApi &ipTvApi, QString action, QObject *parent = nullptr);

    // Each event runs in its own handler; overlapping requests each emit
    // their answer, the last to arrive stays.
    Q_INVOKABLE void getCategories() { onGetCategories(); }

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] CategoryListModel *categories() { return &m_model; }

protected:
    // The categories that the list model shows for a state: its own list.
    [[nodiscard]] virtual std::shared_ptr<const std::vector<CategoryModel>>
    shownCategories(const std::shared_ptr<const CatyState> &state) const;

private:
    QCoro::Task<> onGetCategories();

    const IpTvApi &m_ipTvApi;
    const QString m_action;
    CategoryListModel m_model;
};
