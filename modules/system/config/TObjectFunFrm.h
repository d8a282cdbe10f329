#pragma once
// "功能启用": the user-configurable functions of one object, or of every object
// of the product under its system tree, started and stopped one by one or
// ticked together (a stop takes the functions it controls with it), given
// their control mode, through the super user's procedures. Besides the
// functions of TAS115 the list holds the user-configurable system switches
// (function type 3, global) and, for an object with a bill kind, the kind's
// own settings as pseudo functions (-1000 closing, -1001 attachments, -1002
// approval, -1003 audit levels, -1004 print permit). A change marks the
// product's switch tables for rebuilding and makes closing ask for a new login.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTextEdit;

namespace orvia {
class TDBGrid;
class TvqDM;
class TGridSelect;
class TSystemFoldingFrame;
}

namespace orvia::modules::system {

class TRowHint;

class TObjectFunFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TObjectFunFrm(QWidget* parent = nullptr);
    ~TObjectFunFrm() override;

    // The window a form without a bill kind opens from "功能配置": the
    // object's functions, captioned with its kind's name, 700 by 500 in the
    // middle of the screen, without the tree.
    static std::unique_ptr<TObjectFunFrm> CreateForObject(QWidget* owner, TvqDM* dm, int objectNo);
    // The functions of the object; 0 or -1: of every object of the product,
    // under the system tree.
    void LoadFunctions(int objectNo);
    bool ObjectMode() const { return m_object > 0; }
    bool NeedsNewLogin() const { return m_changed; }
    // Starts or stops the ticked functions (else the current one), after the question.
    void StartStopSelected(bool start);
    void StartStop(bool start) { StartStopSelected(start); }
    void SetControlType();
    // "设置" of the current row: the summary levels, or the audit levels (-1003).
    void SetCurrentRow();
    void UpdateButtons();
    // Shows the system tree and the show option at its side, or hides the tree.
    void ShowTree(bool on);
    // The system of that ID chosen in the tree ("0" every one).
    void SelectSystem(const QString& id);
    std::function<void()> OnReLogin;
    // The summary-level dialog, opened with the level; true when it saved.
    std::function<bool(int level)> OnSummaryLevels;

    TClientDataSet& Functions() { return m_functions; }
    TGridSelect& Ticks() { return *m_ticks; }
    TRowHint& Hint() { return *m_hint; }
    TSystemFoldingFrame* SystemFrame = nullptr;
    TDBGrid* gridFunction = nullptr;
    QComboBox* cbShowOption = nullptr;
    QCheckBox* cbCheckAll = nullptr;
    QPushButton* btnTree = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnControlType = nullptr;
    QPushButton* btnSet = nullptr;
    QPushButton* btnExit = nullptr;
    QTextEdit* memDescr = nullptr;
    QWidget* panTree = nullptr;

protected:
    // A change of the ticks (the keys in the order ticked).
    virtual void SelectionChanged(const QStringList& keys);
    // Writes a pseudo function of the bill kind; nothing here.
    virtual void SaveSpecialSwitch(const QString& functionNo, bool start);
    // The audit-level settings of row -1003; nothing here.
    virtual void EditAuditLevels() {}
    // The bill kind whose pseudo functions the list shows; none here.
    virtual QString PseudoKind() const { return {}; }
    void FormCloseQuery(bool& canClose) override;
    void MarkChanged() { m_changed = true; }
    void Reopen();

private:
    struct Row {
        QString sysName, objectName, functionNo, functionName, descr, stateText, objectNo, modes, path, type;
        int state = 0;
        int startType = 0;
        std::array<int, 8> sortKey{};
    };
    bool admin() const;
    QString product() const;
    std::vector<Row> readRows();
    void applySwitchStates(std::vector<Row>& rows, QSet<QString>& listed);
    void addPseudoRows(std::vector<Row>& rows);
    void fillList(const std::vector<Row>& rows);
    void loadTree(const std::vector<Row>& rows);
    void refilter();
    bool accepts(TDataSet& ds) const;
    void showDescription();
    void locate(const QString& functionNo);
    // True for a row that counts as started among the ticked ones.
    bool tickedStarted(const QString& stateText) const;
    // One row started or stopped; the refusal text, empty when done.
    QString startStopOne(const QString& functionNo, const QString& type, bool start);
    void clearBillKindSwitches(const QString& cfgNo, bool value);
    void openSummaryLevels();

    int m_object = 0;
    bool m_changed = false;
    bool m_loading = false;
    bool m_afterCheckAll = false;
    bool m_checkingAll = false;
    bool m_treeConnected = false;
    QString m_node = QStringLiteral("0");
    QSet<QString> m_enabled;
    QString m_stopped; // the product's stopped objects, comma separated
    QSet<QString> m_nodeObjects;
    TClientDataSet m_functions;
    std::unique_ptr<TGridSelect> m_ticks;
    TRowHint* m_hint = nullptr; // the grid owns it
    Event<TDataSet&>::Connection m_scroll;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::system
