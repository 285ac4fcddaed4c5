#pragma once

#include <QObject>

#include <memory>

// Every state holder announces each new state object, equal or not.
class StateHolderBase : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void stateChanged();
};

// Holds the current immutable state; emitting replaces it with a new object.
template <class State> class StateHolder : public StateHolderBase
{
public:
    explicit StateHolder(State initial, QObject *parent = nullptr)
        : StateHolderBase(parent), m_state(std::make_shared<const State>(std::move(initial)))
    {}

    [[nodiscard]] std::shared_ptr<const State> state() const { return m_state; }

protected:
    void emitState(State state)
    {
        m_state = std::make_shared<const State>(std::move(state));
        emit stateChanged();
    }

private:
    std::shared_ptr<const State> m_state;
};
