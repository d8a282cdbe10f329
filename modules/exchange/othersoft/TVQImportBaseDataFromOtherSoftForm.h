#pragma once
// "同步基础数据窗": the kinds of base data the other program's database offers,
// ticked and synchronised in list order (companies before the departments,
// employees and depots that name them, units before products), each view by
// a rule of its own so that a later kind sees the records of an earlier one.
// A missing view is named and the next kind follows; a view without the
// columns it needs stops the run; a kind nothing here writes is refused.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <memory>

class QLabel;
class QPushButton;

namespace orvia {
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::exchange {

class TVQImportBaseDataFromOtherSoftForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQImportBaseDataFromOtherSoftForm(QWidget* parent = nullptr);
    ~TVQImportBaseDataFromOtherSoftForm() override;

    // The origin the views are read from, and the kind whose import right reads them.
    void SetSourceOrigin(const QString& originNo, const QString& kind);
    void SetDatabaseName(const QString& name) { m_database = name; }
    void SetListSQL(const QString& sql) { m_listSql = sql; }
    void SetListKeyField(const QString& field) { m_keyField = field; }
    void SetIsSqlServer(bool on) { m_isSqlServer = on; }

    void ReopenList();
    TGridSelect* Choice() const { return m_select.get(); }
    // "同步": the ticked kinds, or a message when none is ticked.
    void ActionImportExecute();
    // The run's closing text ("同步完成！" and what failed).
    const QString& LastReport() const { return m_report; }

    QPushButton *ToolButtonQuery = nullptr, *ToolButton1 = nullptr;
    QLabel* Label1 = nullptr;
    TDBGrid* gridResult = nullptr;
    TClientDataSet BaseDataSet;

protected:
    void FormShow() override;

private:
    void synchronizeChosen();

    QString m_origin, m_kind, m_database, m_listSql, m_keyField = QStringLiteral("ViewName"), m_report;
    bool m_isSqlServer = true;
    bool m_firstShow = true;
    std::unique_ptr<TGridSelect> m_select;
};

} // namespace orvia::modules::exchange
