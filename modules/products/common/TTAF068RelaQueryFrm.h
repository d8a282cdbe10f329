#pragma once
// "关联查询窗": before a brand, series, category or product class that other
// rows name is deleted, the categories, series and products related to it,
// and a note that the relations go with it. 删除 answers OK: the caller's
// delete removes the relations and the item in one transaction; 取消 changes
// nothing.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/DataSource.h"

class QLabel;
class QSplitter;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::products {

class TTAF068RelaQueryFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF068RelaQueryFrm(QWidget* parent = nullptr);

    // "TAF067", "TAF064", "TAF075" (the key a comma list of categories) or "TAF065".
    QString RelationKind;
    QString RelationKey;
    QString RelationName;
    // Given, it stands in the note for the kind's title and the name.
    QString SubjectText;

    TADODataSet DataSetTAF075, DataSetTAF065, DataSetTAF068;
    QLabel* labNote = nullptr;
    QWidget* panTAF075 = nullptr;
    QWidget* panTAF065 = nullptr;
    QWidget* panTAF068 = nullptr;
    QPushButton* btnUnRelation = nullptr;

    // The three lists of what names the item, then the note and the panels shown.
    void OpenRelatedSets();
    void ArrangePanels();

protected:
    void FormShow() override;

private:
    QWidget* panel(QSplitter* parent, const char* name, const char* title, TADODataSet& rows, TDataSource& source);
    TDataSource m_categories, m_series, m_products;
    bool m_opened = false;
};

} // namespace orvia::modules::products
