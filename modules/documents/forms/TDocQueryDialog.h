#pragma once
// "文档查询": conditions on the documents of the viewer — catalogue, kind,
// title, number, attachment name, publishing department, person and time,
// readers, states, filing, classification node — and, in the panel "展开其他
// 信息" opens beside them, on the values of an information format's fields,
// one input a field (from and to dates for a date field).

#include "framework/forms/TvqDialog.h"
#include "modules/documents/core/DocumentQuery.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QToolButton;

namespace orvia {
class TTreeSqlSource;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
} // namespace orvia

namespace orvia::modules::documents {

class TDocDynamicDefinedControl;

class TDocQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    TDocQueryDialog(TADOConnection& connection, QWidget* parent = nullptr);

    DocQuery Query() const;
    void Clear();
    // The inputs of the format's fields (empty: none).
    void SetFormat(const QString& formatNo);
    // The input of a field: its text, or "from"/"to" of a date or time field.
    QLineEdit* FieldInput(const QString& fieldNo, const char* part = "") const;

    // The panel of the format's fields: "展开其他信息" asks for a format
    // first; only while it shows do its inputs make conditions.
    void ShowFormatPanel(bool on);
    bool FormatPanelShown() const;
    // The kinds offered: those of the ticked catalogues (all without a tick).
    void FilterKindsByCatalogue();

    QLineEdit *TitleEdit = nullptr, *DocNoEdit = nullptr, *AttachNameEdit = nullptr, *FromEdit = nullptr, *ToEdit = nullptr;
    QComboBox *KindBox = nullptr, *PublishBox = nullptr, *ShareBox = nullptr, *UseBox = nullptr, *FormatBox = nullptr;
    TvqLookUpTreeView *QCatalogNo = nullptr, *QPublishDeptNo = nullptr;
    TvqLookUpComboBox2 *QPublishManNo = nullptr, *QReadManNo = nullptr, *QPigeOnHoleTypeNo = nullptr, *QPigeOnHoleNoNo = nullptr,
                       *QPigeOnHoleManNo = nullptr, *QPointNO = nullptr;
    QToolButton *SpBtnExpand = nullptr, *SpBtnNotExpand = nullptr;
    QWidget* PanelFormatQuery = nullptr;

private:
    void fillKinds(const QStringList& catalogPaths);

    TADOConnection& m_connection;
    TDocDynamicDefinedControl* m_conditions = nullptr; // the format's inputs, made on first use
    TTreeSqlSource *m_catalogRows = nullptr, *m_deptRows = nullptr;
};

} // namespace orvia::modules::documents
