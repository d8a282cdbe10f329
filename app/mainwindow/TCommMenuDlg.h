#pragma once
// "自定义常用菜单": the operator's common menu (TAF307 rows of type 1) chosen
// among the objects his menu offers and the report templates on them; in
// report mode his common reports (type 2) chosen among the reports and
// templates of his related objects (TAF338). The systems stand on the left,
// the candidates of the chosen system in the middle, the chosen entries on
// the right in their order; OK rewrites his rows of the mode in one
// transaction.

#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <vector>

class QListWidget;
class QPushButton;

namespace orvia {

class TMenuData;
class TSystemFoldingFrame;
class TVQSelectListBox;

class TCommMenuDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TCommMenuDlg(QWidget* parent = nullptr);

    static constexpr int MaxCommonMenus = 100;
    // Set before Prepare: the common reports instead of the common menu.
    bool ReportMode = false;

    // Loads the systems and objects the operator may use from the main
    // window's menu data and his chosen entries from TAF307; the data module
    // must be set. Raises the data layer's error.
    void Prepare(int loginId, const TMenuData& menu);

    TSystemFoldingFrame* SystemFrame;
    QListWidget* lbUnSelect;
    TVQSelectListBox* VQSelectListBox;
    QPushButton* actSelect;
    QPushButton* actSelectAll;
    QPushButton* actUnselect;
    QPushButton* actUnSelectAll;
    QPushButton* actUp;
    QPushButton* actDown;
    QPushButton* btnOK;

    void actSelectExecute();
    void actSelectAllExecute();
    void actUnselectExecute();
    void actUnSelectAllExecute();
    void actUpExecute();
    void actDownExecute();
    void BtnOKClick();

    QStringList ChosenNames() const;
    QStringList CandidateNames() const;

private:
    struct Entry {
        int ObjectNo = 0;
        QString Name;
        int ListSn = 0;
        int ReportObjectNo = 0; // a template's report; 0 for an object
    };
    QListWidget* chosenBox() const;
    void takeListOrder();
    void systemChanged();
    void fillLists();
    bool withinLimit(int adding);
    // Moves the marked rows of `from` (by object number) to the end of `to`.
    void moveMarked(QListWidget* box, std::vector<Entry>& from, std::vector<Entry>& to);
    void moveMarkedBlock(bool up);

    int objectType() const { return ReportMode ? 2 : 1; }
    // The report templates that can stand in the lists, with their objects.
    void addTemplates(QHash<int, Entry>& entries, const QHash<int, Entry>& objects);

    int m_loginId = 0;
    QList<int> m_modeObjects; // every entry of the mode's universe, whatever the operator chose
    std::vector<Entry> m_chosen;
    std::vector<Entry> m_candidates;
    QSet<int> m_underSystem; // the objects under the chosen system
    bool m_frameConnected = false;
};

} // namespace orvia
