/*
 * Prints what an effect module reports about itself, as JSON or as readable text. runInfo hands
 * the OFX edition to its own routine; for the AE edition it opens a session, calls About and
 * passes the session with the copied message to one of two printers. Both printers read the same
 * property list, global setup answer and parameters, so a new field has to be added to each. The
 * per-parameter helpers switch on the parameter's type to pick the union member that is valid for
 * it.
 */
#include "InfoCommand.h"

#include "EffectSession.h"
#include "Json.h"
#include "OfxInfo.h"
#include "ParamDescription.h"
#include "ToolError.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace zqf {
namespace tool {

namespace {

// The longest result, 0x and eight digits with the closing null, takes 11 of the 16 bytes. A value
// of 33 gives 0x21.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

// The name and default of the parameter's own kind, as JSON members after "name".
std::string jsonParamDetails(const PF_ParamDef& param) {
    std::ostringstream out;
    switch (param.param_type) {
    case PF_Param_CHECKBOX:
        out << ", \"default\": " << (param.u.bd.dephault ? "true" : "false");
        break;
    case PF_Param_POPUP: {
        out << ", \"choices\": [";
        const std::vector<std::string> choices = popupChoices(param);
        for (std::size_t i = 0; i < choices.size(); ++i)
            out << (i ? ", " : "") << jsonString(choices[i]);
        // The default is written as the parameter holds it, counted from 1, while a JSON array
        // counts from 0: a default of 2 means choices[1].
        out << "], \"default\": " << param.u.pd.dephault;
        break;
    }
    case PF_Param_FLOAT_SLIDER: {
        const PF_FloatSliderDef& s = param.u.fs_d;
        // The floats go through jsonFloat because a limit may be infinite, which a bare JSON
        // number cannot express.
        out << ", \"default\": " << jsonFloat(s.dephault)
            << ", \"valid_min\": " << jsonFloat(s.valid_min)
            << ", \"valid_max\": " << jsonFloat(s.valid_max)
            << ", \"slider_min\": " << jsonFloat(s.slider_min)
            << ", \"slider_max\": " << jsonFloat(s.slider_max)
            << ", \"precision\": " << s.precision;
        break;
    }
    // Other kinds add nothing. Each detail string brings its own leading comma, so an empty one
    // still leaves a valid object.
    default:
        break;
    }
    return out.str();
}

// The text counterpart of jsonParamDetails. Each piece starts with two spaces, as it is appended
// straight after the quoted name.
std::string textParamDetails(const PF_ParamDef& param) {
    std::ostringstream out;
    switch (param.param_type) {
    case PF_Param_CHECKBOX:
        out << "  default " << (param.u.bd.dephault ? "on" : "off");
        break;
    case PF_Param_POPUP: {
        const std::vector<std::string> choices = popupChoices(param);
        const int chosen = param.u.pd.dephault;
        out << "  default " << chosen;
        // The default counts from 1 and the vector from 0. An out-of-range default, such as 0 or 4
        // among three choices, is shown as a bare number instead of indexing past the vector.
        if (chosen >= 1 && chosen <= static_cast<int>(choices.size()))
            out << " (" << choices[chosen - 1] << ")";
        out << "  choices";
        // Numbers the choices from 1 to match the default: choices A and B with default 2 print as
        // "default 2 (B)  choices 1 A, 2 B".
        for (std::size_t i = 0; i < choices.size(); ++i)
            out << (i ? ", " : " ") << i + 1 << " " << choices[i];
        break;
    }
    case PF_Param_FLOAT_SLIDER: {
        const PF_FloatSliderDef& s = param.u.fs_d;
        out << "  default " << formatFloat(s.dephault) << "  valid " << formatFloat(s.valid_min)
            << " to " << formatFloat(s.valid_max) << "  slider " << formatFloat(s.slider_min)
            << " to " << formatFloat(s.slider_max) << "  precision " << s.precision;
        break;
    }
    default:
        break;
    }
    return out.str();
}

// Punctuation is written by hand, so strings must pass through jsonString to keep the object
// parseable. Version and flags are decimal here because JSON has no hexadecimal numbers; printText
// shows them in hex.
void printJson(EffectSession& session, const std::string& about, std::ostream& out) {
    const host::PropertyList& list = session.module().propertyList();
    const GlobalSetupAnswer& answer = session.globalSetupAnswer();
    out << "{\"pipl\": {\"kind\": " << jsonString(list.kind)
        << ", \"name\": " << jsonString(list.name)
        << ", \"category\": " << jsonString(list.category)
        << ", \"match_name\": " << jsonString(list.matchName)
        << ", \"entry_point\": " << jsonString(list.entryPoint) << ", \"version\": " << list.version
        << ", \"global_flags\": " << list.globalFlags
        << ", \"global_flags2\": " << list.globalFlags2 << ", \"size\": " << list.bytes.size()
        << "},\n \"global_setup\": {\"my_version\": " << answer.myVersion
        << ", \"out_flags\": " << answer.outFlags << ", \"out_flags2\": " << answer.outFlags2
        << "},\n \"about\": " << jsonString(about) << ",\n \"params\": [";
    const std::vector<PF_ParamDef>& params = session.host().params();
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The separator goes before each entry and the first gets no comma, so no comma trails and
        // an empty list closes as [].
        out << (i ? ",\n  " : "\n  ") << "{\"index\": " << i
            << ", \"type\": " << jsonString(paramTypeName(params[i]))
            << ", \"name\": " << jsonString(params[i].name) << jsonParamDetails(params[i]) << "}";
    }
    out << "]}\n";
}

void printText(EffectSession& session, const std::string& about, std::ostream& out) {
    const host::PropertyList& list = session.module().propertyList();
    const GlobalSetupAnswer& answer = session.globalSetupAnswer();
    out << list.name << "\n"
        << "  kind          " << list.kind << "\n"
        << "  category      " << list.category << "\n"
        << "  match name    " << list.matchName << "\n"
        << "  version       " << hex(list.version) << "\n"
        << "  global flags  " << hex(list.globalFlags) << " " << hex(list.globalFlags2) << "\n"
        << "  entry point   " << list.entryPoint << "\n"
        << "  list size     " << list.bytes.size() << " bytes\n"
        << "global setup\n"
        << "  version       " << hex(answer.myVersion) << "\n"
        << "  out flags     " << hex(answer.outFlags) << " " << hex(answer.outFlags2) << "\n"
        << "about\n  ";
    // The About text breaks its lines with carriage returns, as the host's dialog expects.
    for (const char c : about) out << (c == '\r' ? std::string("\n  ") : std::string(1, c));
    out << "\nparameters\n";
    const std::vector<PF_ParamDef>& params = session.host().params();
    for (std::size_t i = 0; i < params.size(); ++i) {
        char head[64];
        // Pads the index and type into columns. snprintf cuts an overlong type at 63 characters;
        // the name is streamed separately and has no such limit.
        std::snprintf(head, sizeof head, "  %2zu  %-14s", i, paramTypeName(params[i]).c_str());
        out << head << "\"" << params[i].name << "\"" << textParamDetails(params[i]) << "\n";
    }
}

}  // namespace

// In the AE branch nothing is written to out until About has succeeded, so a failing About leaves
// no half-printed JSON. The message is read only after that call, which is what fills it.
int runInfo(const InfoOptions& options, std::ostream& out) {
    if (options.edition.api == Api::kOfx) return runOfxInfo(options, out);
    EffectSession session(options.module);
    const PF_Err err = session.host().about();
    if (err != PF_Err_NONE)
        throw Failure(session.module().path() + ": About failed with PF_Err " +
                      std::to_string(err));
    // A module may fill the whole message buffer; read no further than it.
    const char* message = session.host().outData().return_msg;
    const std::string about(message, strnlen(message, sizeof session.host().outData().return_msg));
    if (options.json) {
        printJson(session, about, out);
    } else {
        printText(session, about, out);
    }
    return 0;
}

}  // namespace tool
}  // namespace zqf
