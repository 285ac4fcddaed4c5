#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the "more" and "less" links of a collapsible text go, measured on the
// text laid out as a Text item lays it out (same font, width and word wrap):
// collapsed, the text keeps two lines whose second ends with "… " and room
// for the "more" link; expanded, "less" follows the last line, or starts a
// line of its own where it does not fit.
class CollapsedText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(double moreWidth READ moreWidth WRITE setMoreWidth NOTIFY inputChanged)
    Q_PROPERTY(double lessWidth READ lessWidth WRITE setLessWidth NOTIFY inputChanged)
    // More than two lines at this width.
    Q_PROPERTY(bool collapsible READ collapsible NOTIFY laidOut)
    // The two lines of the collapsed text, "… " included.
    Q_PROPERTY(QString shortText READ shortText NOTIFY laidOut)
    Q_PROPERTY(double moreX READ moreX NOTIFY laidOut)
    Q_PROPERTY(double moreY READ moreY NOTIFY laidOut)
    Q_PROPERTY(double lessX READ lessX NOTIFY laidOut)
    Q_PROPERTY(double lessY READ lessY NOTIFY laidOut)

public:
    explicit CollapsedText(QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] double width() const { return m_width; }
    void setWidth(double width);
    [[nodiscard]] double moreWidth() const { return m_moreWidth; }
    void setMoreWidth(double width);
    [[nodiscard]] double lessWidth() const { return m_lessWidth; }
    void setLessWidth(double width);

    [[nodiscard]] bool collapsible() const { return m_collapsible; }
    [[nodiscard]] QString shortText() const { return m_shortText; }
    [[nodiscard]] double moreX() const { return m_moreX; }
    [[nodiscard]] double moreY() const { return m_moreY; }
    [[nodiscard]] double lessX() const { return m_lessX; }
    [[nodiscard]] double lessY() const { return m_lessY; }

signals:
    void inputChanged();
    void laidOut();

private:
    void layOut();

    QString m_text;
    QFont m_font;
    double m_width = 0;
    double m_moreWidth = 0;
    double m_lessWidth = 0;
    bool m_collapsible = false;
    QString m_shortText;
    double m_moreX = 0;
    double m_moreY = 0;
    double m_lessX = 0;
    double m_lessY = 0;
};
