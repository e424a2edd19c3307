/*
 * Makes the edition an Api value names and sets a named parameter on either kind through the
 * Edition interface alone.
 */
#include "Edition.h"

#include "AeEdition.h"
#include "OfxEdition.h"

namespace zqf {
namespace tool {

std::unique_ptr<Edition> openEdition(Api api, const std::string& module,
                                     const std::string& bundle) {
    if (api == Api::kOfx) return std::unique_ptr<Edition>(new OfxEdition(module, bundle));
    return std::unique_ptr<Edition>(new AeEdition(module));
}

void applySetting(Edition& edition, const Setting& setting) {
    const std::vector<ParamInfo> params = edition.params();
    // The index is a position in params(), so the one list serves the lookup, the parse and
    // setParam.
    const int index = findSettable(params, setting.name);
    edition.setParam(index,
                     parseParamValue(params[static_cast<std::size_t>(index)], setting.value));
}

}  // namespace tool
}  // namespace zqf
