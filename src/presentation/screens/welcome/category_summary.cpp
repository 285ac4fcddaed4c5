/*
 * Passes a category holder's state changes on as changed() and derives the tile's flags and text
 * from the holder's current state at each read, so no copy can go stale.
 */
#include "presentation/screens/welcome/category_summary.h"

void CategorySummary::setBloc(CatyBloc *bloc)
{
    if (m_bloc == bloc)
        return;
    if (m_bloc)
        disconnect(m_bloc, nullptr, this, nullptr);
    m_bloc = bloc;
    if (m_bloc)
        connect(m_bloc, &StateHolderBase::stateChanged, this, &CategorySummary::changed);
    emit blocChanged();
    emit changed();
}

bool CategorySummary::loading() const
{
    return m_bloc && m_bloc->state()->kind == CatyState::Kind::Loading;
}

bool CategorySummary::loaded() const
{
    // A failed load shows its tile too: the category screen offers the retry.
    return m_bloc && (m_bloc->state()->kind == CatyState::Kind::Success ||
                      m_bloc->state()->kind == CatyState::Kind::Failure);
}

QString CategorySummary::countText() const
{
    // Going through loaded() keeps a null holder from being dereferenced; it reads "0 Channels".
    const qsizetype count = loaded() ? qsizetype(m_bloc->state()->categories.size()) : 0;
    return QString::number(count) + QStringLiteral(" Channels");
}
