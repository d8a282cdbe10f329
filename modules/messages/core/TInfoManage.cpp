/*
 * Keeps the rows and records of five message boxes and builds receiver lists from them. The owner
 * hands over employee, mobile and receiver rows; the receiver lists and GetBoxDataSet then work on
 * the box chosen with SetBox, so that call comes first. CreateReManList picks a message's parties
 * from the receiver rows, and FillManInfo completes each from the employee and mobile rows and
 * looks up the confirmation. These lookups move the cursors of the shared data sets.
 */
#include "modules/messages/core/TInfoManage.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::messages {

namespace {

QString textOf(TADODataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

bool usable(const std::unique_ptr<TADODataSet>& rows) { return rows && rows->Active(); }

bool boxInRange(int box) { return box >= TInfoManage::Received && box <= TInfoManage::Bulletins; }

} // namespace

TInfoManage::TInfoManage() = default;
TInfoManage::~TInfoManage() = default;

void TInfoManage::SetBox(int box)
{
    // A number outside the enum is ignored and the current box stays as it was.
    if (boxInRange(box)) m_box = box;
}

QString TInfoManage::BoxPrefix(int box)
{
    // Indexed by the Box value, so the order must follow the enum.
    static const char* const prefixes[] = {"#ACC#", "#SEN#", "#DRA#", "#HIS#", "#BUL#"};
    return boxInRange(box) ? QString::fromLatin1(prefixes[box]) : QString();
}

void TInfoManage::SetEmployees(std::unique_ptr<TADODataSet> rows) { m_employees = std::move(rows); }
void TInfoManage::SetMobiles(std::unique_ptr<TADODataSet> rows) { m_mobiles = std::move(rows); }

void TInfoManage::SetBoxDataSets(int box, std::unique_ptr<TADODataSet> receivers, std::unique_ptr<TADODataSet> second)
{
    if (!boxInRange(box)) return;
    m_boxes[size_t(box)].receivers = std::move(receivers);
    m_boxes[size_t(box)].second = std::move(second);
}

// A number out of range falls back to the list of the current box. FreeBox goes through here too,
// so the same fallback decides which list it empties.
std::vector<TInfoManage::Information>& TInfoManage::BoxList(int box) { return m_boxes[size_t(boxInRange(box) ? box : m_box)].list; }

TADODataSet* TInfoManage::GetBoxDataSet(const QString& purpose, int kind)
{
    // The key holds the box and the purpose but not the kind: once a purpose is cached, asking for
    // it with another kind gives back the first copy. Use one purpose for one kind.
    const QString key = BoxPrefix(m_box) + purpose;
    if (auto cached = m_cache.find(key); cached != m_cache.end()) return cached->second.get();
    BoxRows& box = m_boxes[size_t(m_box)];
    TADODataSet* source = kind == ReceiverRows ? box.receivers.get() : kind == SecondRows ? box.second.get() : nullptr;
    if (!source || !source->Active()) return nullptr;
    auto copy = std::make_unique<TADODataSet>();
    copy->Clone(*source);
    // The cache owns the copy, so the returned pointer is valid only until ClearCache drops its
    // entry. SetBoxDataSets does not touch the cache; copies taken before it are still returned
    // afterwards.
    return m_cache.emplace(key, std::move(copy)).first->second.get();
}

void TInfoManage::ClearCache(const QString& key)
{
    // A single entry is dropped by its full key, box prefix included, such as "#SEN#" followed by
    // the purpose.
    if (key.isEmpty()) m_cache.clear();
    else m_cache.erase(key);
}

std::optional<TInfoManList> TInfoManage::GetReManList(const QString& infoNo, std::optional<TInfoManList> list)
{
    if (!list) return CreateReManList(infoNo);
    RefreshReManList(infoNo, *list);
    return list;
}

std::optional<TInfoManList> TInfoManage::CreateReManList(const QString& infoNo)
{
    std::unique_ptr<TADODataSet>& rows = m_boxes[size_t(m_box)].receivers;
    if (!usable(rows)) return std::nullopt;
    struct Party {
        QString no;
        int type;
    };
    // The parties are collected before any is filled in, because FillManInfo calls Locate on these
    // same receiver rows. Filling them inside the loop would move the cursor and upset the walk.
    std::vector<Party> parties;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (textOf(*rows, "InfoNo") == infoNo.trimmed() && rows->FieldByName(QStringLiteral("ReceiveManHandleType")).AsInteger() == 1)
            parties.push_back({textOf(*rows, "ReceiveManNo"), rows->FieldByName(QStringLiteral("ReceiveManType")).AsInteger()});
    // A message without matching rows gives nullopt, not an empty list.
    if (parties.empty()) return std::nullopt;
    TInfoManList list;
    for (const Party& p : parties) {
        TInfoMan man;
        FillManInfo(infoNo, p.no, false, false, man, p.type);
        list.push_back(man);
    }
    return list;
}

// FillManInfo receives ManNo as a reference into the very record it fills. That works because it
// assigns ManNo to itself first and never clears it.
void TInfoManage::RefreshReManList(const QString& infoNo, TInfoManList& list)
{
    for (TInfoMan& man : list)
        if (man.AffirmTime.serial() == -1 || man.ManNm.isEmpty() || man.DeptNo.isEmpty() || man.MobileNo.isEmpty())
            FillManInfo(infoNo, man.ManNo, false, false, man, man.ManType);
}

void TInfoManage::FillManInfo(const QString& infoNo, const QString& manNo, bool skipAffirm, bool blank, TInfoMan& man, int type)
{
    man.ManNo = manNo;
    man.ManType = type;
    // AffirmTime tells three cases apart: -1 is not known, zero is known but without a
    // confirmation time, and a greater value is the time itself. RefreshReManList looks for the
    // -1.
    if (blank) {
        man.ManNm.clear();
        man.DeptNo.clear();
        man.DeptNm.clear();
        man.ComNm.clear();
        man.MobileNo.clear();
        man.AffirmTime = DateTime(-1);
        return;
    }
    if (type == int(PartyType::Employee)) {
        // The number stands in as the name until the employee row is found, so a party missing
        // from the rows still has something to show.
        man.ManNm = manNo;
        man.DeptNo.clear();
        man.DeptNm.clear();
        man.ComNm.clear();
        man.MobileNo.clear();
        if (usable(m_employees) && m_employees->Locate(QStringLiteral("EmpNo"), Variant(manNo))) {
            man.ManNm = textOf(*m_employees, "EmpNm");
            man.DeptNo = textOf(*m_employees, "DeptNo");
            man.DeptNm = textOf(*m_employees, "DeptNm");
            man.ComNm = textOf(*m_employees, "ComNm");
        }
        if (usable(m_mobiles) && m_mobiles->Locate(QStringLiteral("ManNo"), Variant(manNo))) man.MobileNo = textOf(*m_mobiles, "MessageReg");
    } else if (type == 3) {
        man.ManNm = man.MobileNo = manNo;
        man.DeptNo.clear();
        man.DeptNm.clear();
    }
    // Set to zero before the lookup, so a skipped confirmation, a missing row and a null time all
    // end the same way.
    man.AffirmTime = DateTime();
    std::unique_ptr<TADODataSet>& rows = m_boxes[size_t(m_box)].receivers;
    if (skipAffirm || !usable(rows)) return;
    if (rows->Locate(QStringLiteral("InfoNo;ReceiveManNo"), std::vector<Variant>{Variant(infoNo.trimmed()), Variant(manNo)})) {
        const TField& at = rows->FieldByName(QStringLiteral("AffirmTime"));
        if (!at.IsNull()) man.AffirmTime = at.AsDateTime();
    }
}

void TInfoManage::FreeBox(int box) { BoxList(box).clear(); }

} // namespace orvia::modules::messages
