#pragma once
// One option of the purchase-sales-inventory configuration: a group box of
// choices stored as one configuration text. Viewing shows the stored value;
// "设置" makes the choices editable (and turns into "取消", which reads the
// stored value again); "确定" writes the value built from the choices, says
// whether that worked and returns to viewing.

#include <QGroupBox>

#include <functional>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QPushButton;

namespace orvia::modules::system {

class TPsiOptionGroup : public QGroupBox {
    Q_OBJECT
public:
    TPsiOptionGroup(const QString& name, const QString& caption, const QString& key, const QString& exp, int updated,
                    QWidget* parent);

    // A row of choices (the row label may be empty); the first choice is index 0.
    QButtonGroup* AddChoices(const QString& name, const QString& label, const QStringList& choices);
    int Choice(int row) const;
    void SetChoice(int row, int index);

    // The stored text into the choices, and the choices into the text to store.
    std::function<void(TPsiOptionGroup&, const QString&)> Read;
    std::function<QString(TPsiOptionGroup&)> Build;
    // Runs before a write: false keeps the stored value (it has told the user why).
    std::function<bool(TPsiOptionGroup&)> MayWrite;

    void Load();
    void SetEditing(bool on);
    bool Editing() const { return m_editing; }
    // "确定": the write, its message and the return to viewing; true when written.
    bool Confirm();

    const QString Key;
    QPushButton* btnSet = nullptr;
    QPushButton* btnOk = nullptr;

private:
    QString m_exp;
    int m_updated;
    bool m_editing = false;
    std::vector<QButtonGroup*> m_rows;
    QGridLayout* m_grid = nullptr;
};

} // namespace orvia::modules::system
