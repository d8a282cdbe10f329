#pragma once
// "字段选择窗": the help rows of one class chosen from what the window
// offers ("待选列表") into the editor's list ("已选列表"); a name chosen is no
// longer offered.

#include "framework/forms/TvqDialog.h"
#include "modules/help/editing/HelpEditRows.h"

class QListWidget;
class QPushButton;

namespace orvia::help {

class TPhraseFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TPhraseFrm(QWidget* parent = nullptr);

    void LoadCandidates(const QList<HelpEditRow>& rows);
    void CopyRows(const QList<HelpEditRow>& chosen);
    void SetClass(const QString& cls);
    // The chosen rows (of every class), and their names as a comma list.
    const QList<HelpEditRow>& Chosen() const { return m_chosen; }
    QString ChosenNames() const;

    void ChooseCurrent();
    void ChooseAll();
    void RemoveCurrent();
    void RemoveAll();

    QListWidget* DBGridEh1 = nullptr; // candidates
    QListWidget* DBGridEh2 = nullptr; // chosen
    QPushButton* BtnOK = nullptr;

private:
    void refresh();
    QList<HelpEditRow> m_candidates, m_chosen;
    QString m_class;
    QStringList m_confirmed;
};

} // namespace orvia::help
