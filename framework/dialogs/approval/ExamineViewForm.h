#pragma once
// "单据审批": the approver's list of the older, layer-based approval engine.
// The bills of a kind waiting for his answer ("待处理") or already answered by
// him ("已处理"), the answers of the current bill, and the bill opened in its
// own form for the approval itself.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/db/Event.h"

#include <QHash>
#include <QTreeWidget>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QTabBar;
class QTimer;
class QTreeWidget;

namespace orvia {

class TDBGrid;

class TExamineViewForm : public TForm {
    Q_OBJECT
public:
    explicit TExamineViewForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TExamineViewForm() override;

    // Set by the caller before showing: the approver (the logged-in operator)
    // and the kind of bills listed.
    void SetApprover(const QString& empNo);
    // The kind listed; "-1" (or empty) lists every kind of the approver.
    QString BlKindNo;
    // The logged-in operator's login: only the super user (1) may list another approver's bills.
    void SetLoginId(int loginId);
    // Lists the kind's bills alone ("-1": all kinds of the list).
    void ChooseKind(const QString& kind);
    QComboBox* QManNo = nullptr;
    QComboBox* QBlKindNo = nullptr;
    static inline const QString AllKinds = QStringLiteral("-1");
    // The answers follow the current row this long after it moved.
    static constexpr int AnswerDelayMs = 200;

    // 1 lists the bills waiting for the approver, 0 those he answered; reloads the list.
    void SetMode(int mode);
    int Mode() const { return m_mode; }
    void LoadList();
    // The answers of every approver of the current bill, layer by layer.
    void ShowAnswers();
    // Opens the current bill (with the other listed bills) in its own form, then reloads the list.
    void OpenBill();

    // Opens the listed bills (kind, their quoted numbers joined by commas, the current bill) in the kind's form.
    using OpenBillEvent = std::function<void(const QString& kind, const QString& billNos, const QString& billNo)>;
    OpenBillEvent OnOpenBill;

    // The systems the listed kinds lie under ("-1" the root "全部"), as a tree
    // beside the list; choosing one shows its kinds' bills ("-1": all).
    QStringList SystemNodes() const;
    void ChooseSystem(const QString& sysNo);
    QTreeWidget* TreeViewSystem = nullptr;

    static constexpr int Waiting = 1;
    static constexpr int Answered = 0;

    TADOStoredProc ListDataSet;
    QTabBar* PageControl1 = nullptr;
    TDBGrid* DBGridEh1 = nullptr;
    QPlainTextEdit* MemoAnswers = nullptr;

private:
    // The server's list of the approver: 0 his waiting bills, 1 those he
    // answered, KindsOfBills the kinds he has bills of.
    static constexpr int KindsOfBills = 2;
    void prepareList(TADOStoredProc& rows, int mode, const QString& kind);
    TADOConnection& m_connection;
    TDataSource m_source;
    QString m_approver = QStringLiteral("-111");
    int m_mode = Waiting;
    QTimer* m_answerTimer = nullptr;
    void fillKinds();
    void buildTree();
    // The system path of each listed kind, and the chosen branch ("" for all).
    QHash<QString, QString> m_kindPaths;
    QString m_branch;
    Event<TDataSet&, bool&>::Connection m_branchFilter;
};

} // namespace orvia
