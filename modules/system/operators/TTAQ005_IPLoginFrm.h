#pragma once
// The workstation addresses an operator may log in from, one a row, kept as
// "{a}{b}" in his operator row. "设置" edits the list (digits and dots only),
// "删除" removes the current row and saves at once, "保存" writes the list
// without its blank rows in one call of the super user's procedure, "取消"
// drops the edits. A failed save keeps the rows for another try.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

namespace orvia {
class TAction;
class TActionList;
} // namespace orvia

namespace orvia::modules::system {

class TTAQ005_IPLoginFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ005_IPLoginFrm(QWidget* parent = nullptr);

    enum Modes { Browse = 0, Editing = 3 };

    // The operator and his stored list; loads the grid.
    void SetOperator(const QString& loginId, const QString& list);
    // The rows of a list text: the text between each pair of braces.
    static QStringList AddressesOf(const QString& list);

    void Edit();          // "设置"
    void DeleteCurrent(); // "删除"
    bool SaveAddressList(); // "保存"
    void CancelEdit();    // "取消"
    int Mode() const { return m_mode; }
    QString ListText() const { return m_list; }

    TClientDataSet datasetMaster; // ip
    TDBGrid* MasterGrid = nullptr;
    TAction* actEdit = nullptr;
    TAction* actDelete = nullptr;
    TAction* actPost = nullptr;
    TAction* actCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadAddressList();
    void updateActions();
    void setMode(int mode);

    TActionList* m_actions = nullptr;
    QString m_loginId, m_list;
    int m_mode = Browse;
};

} // namespace orvia::modules::system
