#pragma once
// The item chooser of the print designer: one check box per field with a
// label of its own (not "NULL", not the field's name), the labels in the
// installation's own terms, laid out in rows in a scroll box; "确认" confirms.

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QScrollArea;

namespace orvia {

class TDataSet;

class TSelectAddItemsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectAddItemsDlg(QWidget* parent = nullptr);
    // Empty: every field is allowed.
    QString AllowedFields;
    void FillFields(TDataSet& dataSet);
    // The numeric fields only, their labels as they stand.
    void FillNumericFields(TDataSet& dataSet);
    QStringList FieldNames() const { return m_names; }
    QStringList GetCheckedFieldNames() const;
    QStringList GetCheckedLabels() const;
    QList<QCheckBox*> Boxes() const { return m_boxes; }

    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TSelectAddItemsDlg&)> runner);

private:
    void fill(TDataSet& dataSet, bool numericOnly);
    QScrollArea* m_area;
    QWidget* m_boxPanel;
    int m_nextLeft = 25, m_nextTop = 20;
    QStringList m_names, m_labels;
    QList<QCheckBox*> m_boxes;
};

} // namespace orvia
