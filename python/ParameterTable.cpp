/*
 * Turns an effect's parameter records into a Python dict: each keyword's index picks its record,
 * and the record's kind decides which entries describe it.
 */
#include "ParameterTable.h"

#include "ParamKeywords.h"

namespace py = pybind11;

namespace zqf {
namespace python {

py::dict parameterTable(const EffectCore& core) {
    py::dict table;
    for (const Keyword& k : keywordsOf(core)) {
        const ParamDescription& p = core.params[k.index];
        py::dict entry;
        entry["label"] = p.name;
        if (p.kind == ParamKind::Checkbox) {
            entry["type"] = "bool";
            // Defaults are stored as numbers, so a positive one reads as True and zero as False.
            entry["default"] = p.dephault > 0;
        } else if (p.kind == ParamKind::Popup) {
            const std::vector<std::string> choices = choiceTexts(p);
            entry["type"] = "choice";
            // Popup defaults count from 1: a default of 1 picks choices[0]. It must lie between 1
            // and the number of choices.
            entry["default"] = choices[static_cast<std::size_t>(p.dephault) - 1];
            py::list texts;
            for (const std::string& choice : choices) texts.append(choice);
            entry["choices"] = py::tuple(texts);
        } else {
            entry["type"] = "float";
            entry["default"] = p.dephault;
            // An unbounded limit, such as the soft clip's infinite maximum, reaches Python as inf.
            entry["range"] =
                py::make_tuple(static_cast<double>(p.validMin), static_cast<double>(p.validMax));
            entry["slider_range"] =
                py::make_tuple(static_cast<double>(p.sliderMin), static_cast<double>(p.sliderMax));
        }
        entry["accepts"] = acceptedText(p);
        entry["hint"] = p.hint;
        table[py::str(k.name)] = entry;
    }
    return table;
}

}  // namespace python
}  // namespace zqf
