#pragma once
// "设备领用单" and "设备还入单": the pieces of equipment handed to an
// employee of a company, or handed back by them, one piece per row typed by
// its system number. Both kinds share one master and one row table.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {
class TDatasetX;
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::assets {

class TUnitPicking;

class TTCD007Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD007Form(QWidget* parent = nullptr);
    ~TTCD007Form() override;
    static TBillFormDescriptor Describe(const QString& kind = QStringLiteral("TCD007"));
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    // The query panel: a typed number alone, else the department, the employee and the days.
    TvqLookUpComboBox2 *QDeptNo = nullptr, *QEmpNo = nullptr;
    TDateEdit *QdtFrom = nullptr, *QdtTo = nullptr;
    TSqlCondition GetStartCondition() const override;
    // The pieces of the bill a later issue or return moved, found by the last relation check.
    QStringList LockedSysNos;
    // "选择设备" (the issue only).
    TUnitPicking* Picking() const { return m_picking; }
    void SetFormState(uint8_t state) override;
    // A configuration text as a row shows it: on one line, two blanks for each line break.
    static QString OneLine(const QString& text);

    // Set by a form that opens this one to enter a single bill: "新增" starts the bill at once, without the picker.
    bool DirectEntry = false;
    // Set by an opener before a new bill: the pieces to place on it (a comma list), cleared by the first save.
    // The return ticks them among the employee's pieces; the issue takes their rows from PresetSource, in its
    // order: pieces (EquipmentSysNo, EquipmentNo, EquipmentComNm, ...) or, with PresetFromAssets, the rows
    // of an asset detail (BankrollID, BankrollNo, ComNm, ...).
    QString PresetSysNos;
    TDataSet* PresetSource = nullptr;
    bool PresetFromAssets = false;
    // Whether any bill was saved since the form was made: the opener refreshes its own data then.
    bool WasBillSaved() const { return m_wasBillSaved; }
    // Run after a preset bill is saved; an opener may hand it its own refresh.
    TAction* actRefreshTCD003 = nullptr;

protected:
    TTCD007Form(const TBillFormDescriptor& descriptor, const QString& caption, QWidget* parent);
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AfterBillSaved() override;
    void AppendDetailUpdate(TAction* action) override;
    bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key) override;
    // The bill's pieces that a bill of either kind dated after it names again: their system numbers, or their names.
    QStringList laterMovedPieces(const QString& blNo, bool names) const;
    // The employee combo offers the department's employees; one of another department is dropped.
    void departmentChanged();
    bool m_loading = false;

private:
    void pieceChanged();
    // "新增" of the issue: the picker first, the bill only when pieces were picked.
    void appendThroughPicker(const std::function<void(TAction*)>& inherited, TAction* action);
    void fillFromPreset();
    bool m_wasBillSaved = false;
    QLineEdit* m_qBlNo = nullptr;
    TUnitPicking* m_picking = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_fieldLinks, m_rowLinks;
};

// The return lists the pieces the chosen employee holds on the return day;
// the ticked ones are returned.
class TTCD007_2Form : public TTCD007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD007_2Form(QWidget* parent = nullptr);
    // Set by an opener before a new bill: the holder and company of PresetSysNos.
    QString PresetEmpNo, PresetComNo;
    // Rebuilds the rows from the pieces the employee holds on or before the return day, none ticked.
    void LoadHeldEquipment();
    void SetFormState(uint8_t state) override;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void BeforeShowEditDialog() override;
    void AppendDetailUpdate(TAction* action) override;
    bool CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key) override;

private:
    struct Held {
        QString sysNo, name, listNo, config, useBlNo;
        Variant useDt;
    };
    // The pieces held by the bill's employee (of its company when one is given) whose
    // latest issue is before the day after the return date.
    std::vector<Held> heldPieces(bool ofCompany);
    void appendHeld(const Held& piece, bool withIssue);
    std::vector<Event<TField&>::Connection> m_changes;
};

} // namespace orvia::modules::assets
