/*
 * Tests a handle against the eight check and audit handles by exact text, so surrounding blanks
 * make it fail.
 */
#include "domain/approval/DyOperationLogCalls.h"

namespace orvia::approval {

bool dyhandle::isCheckOrAudit(const QString& handle)
{
    for (const QString* h : {&Check, &CancelCheck, &Audit, &CancelAudit, &Audit2, &CancelAudit2, &Audit3, &CancelAudit3})
        if (*h == handle) return true;
    return false;
}

} // namespace orvia::approval
