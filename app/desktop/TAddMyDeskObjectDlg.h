#pragma once
// "添加对象": puts objects into one of the operator's desktop classes, or takes
// them out ("取消对象"). The systems stand on the left, the candidates of the
// chosen system in the middle ("待选菜单"), the selection on the right
// ("已定义菜单"). Candidates are the objects the server lets him use.

#include "framework/forms/TvqDialog.h"

#include <QSet>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace orvia {

class TMenuData;
class TSystemFoldingFrame;
class TVQSelectListBox;

class TAddMyDeskObjectDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TAddMyDeskObjectDlg(QWidget* parent = nullptr);

    static constexpr int MaxSelected = 100;

    // Loads the candidates for the class; with loadSelection the selection is emptied.
    void Prepare(int loginId, const QString& clsNo, const TMenuData& menu, bool loadSelection);

    QCheckBox* chkAdd;
    QCheckBox* chkUnAdd;
    QCheckBox* showBill;
    QCheckBox* showReport;
    QCheckBox* showBase;
    TSystemFoldingFrame* SystemFrame;
    QListWidget* lbUnSelect;
    TVQSelectListBox* VQSelectListBox;
    QPushButton* BtnOK;

    void actSelectExecute();
    void actSelectAllExecute();
    void actUnselectExecute();
    void actUnSelectAllExecute();
    void BtnOKClick();
    QStringList CandidateNames() const;
    QStringList SelectedNames() const;

private:
    struct Entry {
        int ObjectNo = 0;
        QString Name;
        int ObjectTypeNo = 0;
    };
    void reload();
    void systemChanged();
    void fillLists();
    bool passes(const Entry& e) const;
    void typeClicked(QCheckBox* box);
    void move(QListWidget* box, std::vector<Entry>& from, std::vector<Entry>& to);

    int m_loginId = 0;
    QString m_clsNo;
    const TMenuData* m_menu = nullptr;
    std::vector<Entry> m_candidates;
    std::vector<Entry> m_selected;
    QSet<int> m_underSystem; // the objects under the chosen system
    bool m_frameConnected = false;
};

} // namespace orvia
