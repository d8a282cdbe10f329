#pragma once
// "工艺生产人设置": the operators of the operations of open job tickets. The
// tickets of a product are listed to be checked; the operations of the
// current one take their operators ("批量设置人员" fills the empty ones with
// one person), and "确定" gives them to the same operations of every checked
// ticket in one transaction.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"

#include <QSet>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::production {

class TTEB004_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB004_KForm(TvqDM& dataModule, QWidget* parent = nullptr);

    // What showing does: the products of open tickets, the given one (or the first) chosen, the ticket made current.
    void Prepare(const QString& product, const QString& ticket);
    QComboBox* PrdNo = nullptr;
    QListWidget* Tickets = nullptr; // checkable, the item's text is the ticket number
    TDataSet Operations;
    TvqLookUpComboBox2* QProduceManNo = nullptr;
    QCheckBox* checkPrdMan = nullptr;
    TActionList Actions;
    TAction* Action(const char* name) const { return Actions.findAction(QString::fromLatin1(name)); }

private:
    void listTickets();
    void loadOperations();
    void applyBatch();
    void save();

    QSet<QString> m_batched;
    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::production
