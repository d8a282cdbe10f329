#pragma once
// The receiver lists of the message boxes: which box is current, the rows its
// owner read for it (receivers of its messages, employees, mobile numbers)
// and the message records each box holds, with a cache of the data sets the
// windows take from a box. A receiver list is built from the box's receiver
// rows, each party filled in from the employee and mobile rows.

#include "modules/messages/core/InfoRecords.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace orvia {
class TADODataSet;
}

namespace orvia::modules::messages {

class TInfoManage {
public:
    enum Box { Received = 0, Sent = 1, Drafts = 2, History = 3, Bulletins = 4 };
    enum DataSetKind { SecondRows = 1, ReceiverRows = 2 };
    using Information = std::shared_ptr<TVQInformation>;

    TInfoManage();
    ~TInfoManage();
    TInfoManage(const TInfoManage&) = delete;
    TInfoManage& operator=(const TInfoManage&) = delete;

    void SetBox(int box);
    int CurrentBox() const { return m_box; }
    // "#ACC#", "#SEN#", "#DRA#", "#HIS#", "#BUL#".
    static QString BoxPrefix(int box);

    // What the owner reads and hands over (the manager keeps them): employees
    // (EmpNo, EmpNm, DeptNo, DeptNm, ComNm), mobile numbers (ManNo,
    // MessageReg), and per box its receiver rows (InfoNo, ReceiveManNo,
    // ReceiveManType, ReceiveManHandleType, AffirmTime) and a second set.
    void SetEmployees(std::unique_ptr<TADODataSet> rows);
    void SetMobiles(std::unique_ptr<TADODataSet> rows);
    void SetBoxDataSets(int box, std::unique_ptr<TADODataSet> receivers, std::unique_ptr<TADODataSet> second = {});
    // The message records of a box; one record may stand in several boxes.
    std::vector<Information>& BoxList(int box);

    // The current box's set for the purpose: the cached one, else a copy of
    // its receiver rows (ReceiverRows) or of its second set (SecondRows),
    // kept under the box's prefix and the purpose. Null when the box has none.
    TADODataSet* GetBoxDataSet(const QString& purpose, int kind);
    void ClearCache(const QString& key = {});

    // The receivers of the message in the current box: a list given is
    // completed, else a new one is built (none without receiver rows).
    std::optional<TInfoManList> GetReManList(const QString& infoNo, std::optional<TInfoManList> list = {});
    std::optional<TInfoManList> CreateReManList(const QString& infoNo);
    // Fills again each party not known (AffirmTime -1) or without name, department or mobile.
    void RefreshReManList(const QString& infoNo, TInfoManList& list);
    // One party: from the employee and mobile rows (type 1), the bare number
    // (type 3), else as it is; then its confirmation from the box's receiver
    // rows unless skipped. Blank: the number alone, not known.
    void FillManInfo(const QString& infoNo, const QString& manNo, bool skipAffirm, bool blank, TInfoMan& man, int type);
    // Empties a box's list.
    void FreeBox(int box);

private:
    struct BoxRows {
        std::unique_ptr<TADODataSet> receivers, second;
        std::vector<Information> list;
    };
    int m_box = History;
    std::array<BoxRows, 5> m_boxes;
    std::unique_ptr<TADODataSet> m_employees, m_mobiles;
    std::map<QString, std::unique_ptr<TADODataSet>> m_cache;
};

} // namespace orvia::modules::messages
