#pragma once
// The window "数据库阻塞进程列表" over the blocking monitor, and the prompt for
// the database administrator's login that ending the blockers needs.

#include "framework/data/servicelinks/DbLock.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace orvia {

class TGridColumnAutoFit;

class TDBGrid;
class TEdit;
struct TCellParams;

class TLockPassWord : public TForm {
    Q_OBJECT
public:
    explicit TLockPassWord(QWidget* parent = nullptr);
    TEdit* NmEdit = nullptr;
    TEdit* PasEdit = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    // Closes with OK only when the trimmed login name is not empty.
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
};

class TFindSysClock : public TForm {
    Q_OBJECT
public:
    explicit TFindSysClock(TADOConnection& connection, QWidget* parent = nullptr);
    ~TFindSysClock() override;

    TDBGrid* ProGrid = nullptr;
    TDBGrid* ResGrid = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QPushButton* KillBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* EmptyLabel = nullptr; // shown when the database has no server processes

    TClientDataSet& processes() { return m_processes; }
    TClientDataSet& locks() { return m_locks; }
    TDbLock& dbLock() { return m_dbLock; }

    // Seams of the two questions the window asks: the login prompt and the file to save to.
    std::function<bool(QString& login, QString& password)> askLogin;
    std::function<QString()> askSaveFile;

    void RefreshBtnClick();
    void KillBtnClick();
    void SaveBtnClick();
    void ProGridGetCellParams(TCellParams& params);

protected:
    void FormShow() override;

private:
    void fill();

    TDbLock m_dbLock;
    TClientDataSet m_processes;
    TClientDataSet m_locks;
    TGridColumnAutoFit* m_processFit = nullptr;
    TGridColumnAutoFit* m_lockFit = nullptr;
    Event<TDataSet&>::Connection m_scroll;
};

} // namespace orvia
