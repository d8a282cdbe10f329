#pragma once
// "文档查询": conditions on the documents of the viewer — title, number,
// attachment name, kind, publishing time, states — and on the values of an
// information format's fields, one input a field (from and to dates for a
// date field).

#include "framework/forms/TvqDialog.h"
#include "modules/documents/core/DocumentQuery.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace orvia::modules::documents {

class TDocQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    TDocQueryDialog(TADOConnection& connection, QWidget* parent = nullptr);

    DocQuery Query() const;
    void Clear();
    // The inputs of the format's fields (empty: none).
    void SetFormat(const QString& formatNo);
    // The input of a field: its text, or "from"/"to" of a date field.
    QLineEdit* FieldInput(const QString& fieldNo, const char* part = "") const;

    QLineEdit *TitleEdit = nullptr, *DocNoEdit = nullptr, *AttachNameEdit = nullptr, *FromEdit = nullptr, *ToEdit = nullptr;
    QComboBox *KindBox = nullptr, *PublishBox = nullptr, *ShareBox = nullptr, *UseBox = nullptr, *FormatBox = nullptr;

private:
    struct Field {
        QString no, type;
        QLineEdit *text = nullptr, *from = nullptr, *to = nullptr;
    };
    TADOConnection& m_connection;
    QFormLayout* m_fieldsLayout = nullptr;
    QWidget* m_fieldsPanel = nullptr;
    std::vector<Field> m_fields;
};

} // namespace orvia::modules::documents
