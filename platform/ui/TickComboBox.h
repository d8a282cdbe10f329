#pragma once
// A drop-down list whose items are ticked, for a choice of several values at
// once. The box shows the ticked texts joined by ",", or its null text while
// nothing is ticked (which means: no narrowing). A click on an item ticks or
// unticks it and leaves the list open, so several are ticked in one go.

#include <QComboBox>
#include <QSet>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {

class TTickComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TTickComboBox(QWidget* parent = nullptr);

    void SetNullText(const QString& text);
    QString NullText() const { return m_nullText; }
    // The items as value and shown text; the values in `ticked` start ticked.
    // No TickedChanged is sent.
    void SetItems(const std::vector<std::pair<QString, QString>>& items, const QSet<QString>& ticked = {});
    // The ticked values (and their texts) in list order.
    QStringList TickedValues() const;
    QStringList TickedTexts() const;
    // Ticks exactly these values; sends TickedChanged once when that changed anything.
    void SetTickedValues(const QStringList& values);
    // Ticks or unticks the item at `row`, as a click does.
    void SetTicked(int row, bool on);
    // The value of the item at `row`.
    QString ValueAt(int row) const;
    // Every item as value and shown text, in list order.
    std::vector<std::pair<QString, QString>> Items() const;
    void hidePopup() override;

signals:
    void TickedChanged();
    // The list was closed (by the user or by code).
    void ClosedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTicked();

    QString m_nullText = QStringLiteral("<全  部>");
    bool m_quiet = false;
};

} // namespace orvia
