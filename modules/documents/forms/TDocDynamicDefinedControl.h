#pragma once
// One document laid out as a form: its own columns and the information
// fields of its kind's format, each at the place the kind's layout (a
// template of the print designer stored in TAF200 under
// "TAM001_<kind>_DEFINED") gives it, or at the built-in places when the kind
// has none. The control makes every input itself and shows the body in an
// HTML editor; it is read-only unless switched.

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QScrollArea;

namespace orvia {
class TADOConnection;
class TvqPrintDesignForm;
class TWebEditor;
namespace print {
class TBillPrintTemplate;
}
} // namespace orvia

namespace orvia::modules::documents {

struct FieldCondition;

class TDocDynamicDefinedControl : public QWidget {
    Q_OBJECT
public:
    TDocDynamicDefinedControl(QWidget* owner, TADOConnection& connection);

    QString DocID;
    QString KindNo;
    QString FormatNo;
    QString TemplateStyle;
    QVariant TemplateSuite; // null when the kind has no layout
    int ContentWidth = 0, ContentHeight = 0;
    QMenu* PopupMenu = nullptr;
    // Inside a form that has its own inputs of the document's columns (the
    // edit window): only the information fields get inputs, and the kind is
    // the one set, not the stored document's.
    bool HostMode = false;
    // A reload carries over what was typed into the fields that are still there.
    bool KeepValues = false;

    // Whether the kind has a layout of its own.
    static bool HasLayout(TADOConnection& connection, const QString& kind);
    // The inputs of the information fields on the form, in the format's order.
    std::vector<std::pair<QString, QWidget*>> InformationInputs() const;

    // The kind and its layout (the first stored one of its style).
    void SetKind(const QString& kind);
    void SetFormatNo(const QString& format) { FormatNo = format; }
    // Reads the document and its values, then lays the form out again.
    void Reload();
    void BuildLayout();
    void SetReadOnly(bool on);
    // The kind's layout in the print designer: the stored one, or one made of
    // the form as it is shown, each input a cell of its field. The caller
    // checks the operator's rights; the form is laid out again afterwards.
    void DesignLayout();
    // Shows the designer on the layout (modal; a test may stand in for the user).
    std::function<void(TvqPrintDesignForm&, print::TBillPrintTemplate&)> RunDesigner;
    bool ReadOnly() const { return m_readOnly; }

    // The input of a column or FieldNo on the form (null when it has none),
    // and the text it shows.
    QWidget* FieldControl(const QString& field) const { return m_controls.value(field.toUpper()); }
    QString FieldText(const QString& field) const;
    QWidget* BasePanel() const { return m_base; }
    TWebEditor* WebEditor() const { return m_editor; }

    // Template units (hundredths of a millimetre) to pixels, halves to even.
    static int UnitsToPixels(int units);

    // Query mode: one labelled input a field of the kind's format (of
    // FormatNo without a kind), 30 pixels apart, the inputs lined up right of
    // the widest label; ContentWidth and ContentHeight are what they take.
    // A memo field (CT) has no input.
    void BuildConditionPanel();
    // One label and input at the place; `top` moves on a row.
    void AddConditionInput(int left, int& top, const QString& fieldType, const QString& caption, const QString& fieldNo, const QString& value = {});
    // Every label as wide as the widest, the inputs beside: the last input's right edge.
    int AlignConditionInputs(int left, int widestLabel);
    // The conditions of the filled inputs, each a condition of its own.
    std::vector<FieldCondition> BuildCondition() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct InfoField {
        QString no, name, type;
    };
    void LoadData();
    void RemoveControls();
    void PlaceFieldControl(const QString& field, const QRect& rect);
    void AddCaptionLabel(const QRect& rect, const QString& name, const QString& text);
    bool BuildFromTemplate();
    void BuildDefault();
    QWidget* MakeFixedControl(const QString& field, const QRect& rect);
    // A field's own spelling from its upper-case key.
    QString fieldName(const QString& upper) const;

    TADOConnection& m_connection;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_base = nullptr;
    QWidget* m_webPanel = nullptr;
    TWebEditor* m_editor = nullptr;
    bool m_readOnly = true;
    QStringList m_masterColumns;          // TAM007's columns, in order, upper case
    QHash<QString, QString> m_master;     // shown text by upper-case column
    QList<InfoField> m_fields;
    QHash<QString, QString> m_values;     // by upper-case FieldNo
    QHash<QString, QWidget*> m_controls;  // by upper-case column or FieldNo
    QList<InfoField> m_conditionFields;   // the query mode's fields, in order
};

} // namespace orvia::modules::documents
