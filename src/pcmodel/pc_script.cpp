#include "pcmodel/pc_script.h"

namespace bb {

// A copy of a PC must point at its own bays, pivot and price tag, not at the
// template's.
void PcScript::remapReferences(const eng::RefRemap& r) {
    r.remap(MonitorPivot);
    for (eng::ObjectRef& bay : Drives35Pivot) r.remap(bay);
    for (eng::ObjectRef& bay : Drives525Pivot) r.remap(bay);
    for (eng::ObjectRef& bay : Drives525fhPivot) r.remap(bay);
    r.remap(buyItemObj);
}

void hidePriceTag(eng::Object& item) {
    const eng::ObjectRef* tag = nullptr;
    if (const auto* pc = item.getComponent<PcScript>()) tag = &pc->buyItemObj;
    else if (const auto* monitor = item.getComponent<MonitorScript>()) tag = &monitor->buyItemObj;
    if (tag && *tag) (*tag)->setActive(false);
}

}  // namespace bb
