#pragma once
// "合并汇总列": the choice of a run of neighbouring summary columns that the
// report shows merged into one, with a preview of the resulting titles.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataSource.h"

#include <QStringList>
#include <vector>

class QCheckBox;
class QPushButton;

namespace orvia {

class TDBGrid;
class TSelectItems;

class TVQUnitedColumnForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQUnitedColumnForm(QWidget* parent = nullptr);

    // Set by the opener.
    const TSelectItems* GroupItems = nullptr;
    QString ColumnKeys;
    // The result: the keys of the checked columns, their 1-based first and last positions, their count.
    QString MergedColumns;
    int FirstMerged = 0;
    int LastMerged = 0;
    int MergedCount = 0;

    // Builds the check boxes and the preview (run on show).
    void Prepare();
    const QStringList& ColumnNames() const { return m_names; }
    QCheckBox* Box(int i) const { return m_boxes[size_t(i)]; }
    int BoxCount() const { return int(m_boxes.size()); }
    void CheckBoxClick();
    bool ActOkExecute();
    QPushButton* BtnOk() const { return m_ok; }
    TDBGrid* gridResult = nullptr;
    TClientDataSet Preview;

protected:
    void FormShow() override;

private:
    void buildPreview(bool merged);
    QWidget* m_panel;
    QPushButton* m_ok;
    QStringList m_keys;
    QStringList m_names;
    std::vector<QCheckBox*> m_boxes;
    TDataSource m_source;
    bool m_prepared = false;
};

} // namespace orvia
