/*
 * Works out how a text shows cut to two lines with a link after it, and where the other link goes
 * after the full text. A setter that changes its value emits inputChanged(), which runs layOut();
 * that measures the text with QTextLayout and announces the results with laidOut().
 */
#include "presentation/widgets/movie/collapsed_text.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <functional>

namespace {

const QString kEllipsis = QStringLiteral("… ");

struct LastLine
{
    int count = 0;
    int end = 0; // the text position after the last laid-out line
    double naturalWidth = 0;
    double y = 0;
    double height = 0;
};

// Lays text out in lines as wide as widthOf(line number) says, at most
// maxLines (0: all), the way a wrapping Text item does.
LastLine layOutLines(const QString &text, const QFont &font,
                     const std::function<double(int)> &widthOf, int maxLines = 0)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // These options decide where lines break, so they must agree with the item that draws the
    // text.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    LastLine last;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // last.count is still the number of lines before this one, hence this line's number from
        // 0. The width must be set first: the line's length and height, read below, follow from
        // it.
        line.setLineWidth(widthOf(last.count));
        line.setPosition(QPointF(0, y));
        last = {last.count + 1, line.textStart() + line.textLength(), line.naturalTextWidth(), y,
                line.height()};
        y += line.height();
        if (maxLines > 0 && last.count == maxLines)
            break;
    }
    layout.endLayout();
    return last;
}

} // namespace

CollapsedText::CollapsedText(QObject *parent) : QObject(parent)
{
    connect(this, &CollapsedText::inputChanged, this, &CollapsedText::layOut);
}

void CollapsedText::setText(const QString &text)
{
    if (m_text != text) {
        m_text = text;
        emit inputChanged();
    }
}

void CollapsedText::setFont(const QFont &font)
{
    if (m_font != font) {
        m_font = font;
        emit inputChanged();
    }
}

void CollapsedText::setWidth(double width)
{
    if (m_width != width) {
        m_width = width;
        emit inputChanged();
    }
}

void CollapsedText::setMoreWidth(double width)
{
    if (m_moreWidth != width) {
        m_moreWidth = width;
        emit inputChanged();
    }
}

void CollapsedText::setLessWidth(double width)
{
    if (m_lessWidth != width) {
        m_lessWidth = width;
        emit inputChanged();
    }
}

void CollapsedText::layOut()
{
    const double width = m_width;
    if (width <= 0 || m_text.isEmpty()) {
        m_collapsible = false;
        m_shortText = m_text;
        m_moreX = m_moreY = m_lessX = m_lessY = 0;
        emit laidOut();
        return;
    }
    const auto full = [width](int) { return width; };
    const LastLine whole = layOutLines(m_text, m_font, full);
    const double spaceWidth = QFontMetricsF(m_font).horizontalAdvance(QLatin1Char(' '));
    // The link follows the last line after a space, or starts a line of its own at x 0. In a width
    // of 300, after a last line of 250 and a space of 4, a link of 40 fits (294), one of 50 does
    // not (304).
    const bool lessFits = whole.naturalWidth + spaceWidth + m_lessWidth <= width;
    m_lessX = lessFits ? whole.naturalWidth + spaceWidth : 0;
    m_lessY = lessFits ? whole.y : whole.y + whole.height;
    m_collapsible = whole.count > 2;
    if (!m_collapsible) {
        m_shortText = m_text;
        m_moreX = m_moreY = 0;
        emit laidOut();
        return;
    }
    // The second line leaves room for "… " and the link.
    const double room = QFontMetricsF(m_font).horizontalAdvance(kEllipsis) + m_moreWidth;
    const LastLine cut = layOutLines(
        m_text, m_font, [width, room](int line) { return line == 1 ? width - room : width; }, 2);
    QString kept = m_text.left(cut.end);
    // A line's length includes its trailing white space, which would part the text from the
    // ellipsis.
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    m_shortText = kept + kEllipsis;
    // Laid out again, because the trimmed text with its ellipsis ends elsewhere than the cut line
    // did.
    const LastLine shown = layOutLines(m_shortText, m_font, full);
    // The natural width leaves out the space that ends kEllipsis, so it is added here.
    m_moreX = shown.naturalWidth + spaceWidth;
    m_moreY = shown.y;
    emit laidOut();
}
