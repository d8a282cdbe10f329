#pragma once
// A combo box whose items are "key=text": the list and the box show the text,
// code reads the key of the chosen item (print preview zoom "100=100%",
// object kinds, departments). An item without "=" is its own text.

#include <QComboBox>

namespace orvia {

class TCyCombobox : public QComboBox {
    Q_OBJECT
public:
    explicit TCyCombobox(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    void addItem(const QString& item);
    // The item as given, its key (before the first "=") and its shown text (after it).
    QString Item(int index) const;
    QString Key(int index) const;
    static QString ShownText(const QString& item);
    static QString KeyOf(const QString& item);
};

} // namespace orvia
