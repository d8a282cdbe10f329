#pragma once
// "选择合同付款分期": one audited payment stage of a contract, not yet applied
// for in full, with what is left of it, for the payment application or the
// payment made from the stage tab.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>

class QListWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::contracts {

class TTBF002ImportDlg : public QDialog {
    Q_OBJECT
public:
    TTBF002ImportDlg(TADOConnection& connection, QWidget* parent = nullptr);
    // The contract's stages on offer; false (after "找不到相应的单据记录！") when there are none.
    bool LoadStages(const QString& blKindNo, const QString& blNo);
    // Exactly one stage ticked, else why not.
    QString CheckImport() const;
    // The ticked stage's mark, -1 when none is ticked; its row is current in Stages.
    int GetChosenRowMark();
    TADODataSet Stages;
    QListWidget* StageList() const { return m_list; }
    // "确定": the import's check, the dialog staying open with its message.
    void Import();

private:
    TADOConnection& m_connection;
    QListWidget* m_list = nullptr;
};

} // namespace orvia::modules::contracts
