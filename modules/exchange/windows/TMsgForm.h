#pragma once
// "待同步基础数据提示窗": before bills are taken over, the base records their
// outside rows name that this account set lacks (neither found by name nor
// mapped for the origin), with the question whether to go on. Shown only
// when there is any.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>
#include <functional>

class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::exchange {

class TBillCheck;

class TMsgForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    // Collects the pending records of the chosen outside rows; shows the window
    // modally when there is any and returns its result, else mrNone unshown.
    int CheckAndShow(TBillCheck& check, const QString& originNo, const QString& kind, const QStringList& keys);
    // The name of a base kind ("部门" for TAF066); empty for others.
    static QString GetBaseKindName(const QString& kind);

    // A title click orders the list by its column: descending first, then each click the other way.
    void SortByColumn(const QString& field);
    // "导出": the list as a workbook named "待同步基础数据", through the save dialog.
    bool Export();

    // Runs the window (tests answer it); empty: shown modally.
    std::function<int(TMsgForm&)> runModal;

    TClientDataSet DataSetResult;
    TDBGrid* gridResult = nullptr;
    QPushButton *btnOK = nullptr, *btnActionCancel = nullptr, *OutPutBtn = nullptr;

private:
    void AddPending(const QString& kind, const QString& name);
    void sortBy(const QString& field, bool descending);

    bool m_descending = true;
};

} // namespace orvia::modules::exchange
