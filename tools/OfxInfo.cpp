/*
 * Prints what an OFX plug-in declares about itself, either as JSON or as text for a person. An
 * OfxSession first loads and describes the plug-in; the two printers then read the property sets
 * of its descriptors and change nothing. Effect-wide properties come from the main descriptor,
 * clips from each described context, and parameters from the filter context. Both printers share
 * the flag tables and the small helpers, but they number choices differently: from 0 in JSON, from
 * 1 in the text.
 */
#include "OfxInfo.h"

#include "Json.h"
#include "OfxEdition.h"
#include "OfxSession.h"
#include "ParamDescription.h"

#include <cfloat>
#include <cstdio>
#include <sstream>
#include <vector>

namespace zqf {
namespace tool {

namespace {

using ofxhost::Param;
using ofxhost::PropertySet;

// The separator goes before every item but the first, so an empty list gives empty text and one
// item stands alone.
std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
    return text;
}

// Items are quoted one by one before joining, so a comma or quote inside an item stays within its
// string. An empty list becomes [].
std::string jsonStrings(const std::vector<std::string>& items) {
    std::vector<std::string> quoted;
    for (const std::string& item : items) quoted.push_back(jsonString(item));
    return "[" + joined(quoted, ", ") + "]";
}

const char* jsonBool(int value) { return value ? "true" : "false"; }
const char* yesNo(int value) { return value ? "yes" : "no"; }

// An OFX range's open side is the largest double; shown by that name rather than its digits.
std::string limitText(double limit) {
    if (limit >= DBL_MAX) return "DBL_MAX";
    if (limit <= -DBL_MAX) return "-DBL_MAX";
    return formatDouble(limit);
}

// The parts stay separate because the printers join them differently: 1 and 2 become the JSON
// array [1, 2] but the text 1.2.
std::vector<std::string> versionParts(const PropertySet& effect) {
    std::vector<std::string> parts;
    for (int part : effect.ints(kOfxPropVersion)) parts.push_back(std::to_string(part));
    return parts;
}

// The effect-wide flags a host schedules renders by, as (property, JSON key, text label).
struct Flag {
    const char* property;
    const char* key;
    const char* label;
};
// A row added here appears in both outputs, in this order. The property has to be an integer one,
// as both printers read it with getInt.
const Flag kFlags[] = {
    {kOfxImageEffectPluginPropHostFrameThreading, "host_frame_threading", "host frame threading"},
    {kOfxImageEffectPropSupportsTiles, "supports_tiles", "tiles"},
    {kOfxImageEffectPropSupportsMultiResolution, "supports_multi_resolution", "multi-resolution"},
    {kOfxImageEffectPropTemporalClipAccess, "temporal_clip_access", "temporal clip access"},
    {kOfxImageEffectPropSupportsMultipleClipDepths, "supports_multiple_clip_depths",
     "multiple clip depths"},
    {kOfxImageEffectPluginPropSingleInstance, "single_instance", "single instance"},
};

// Some property names are the same as in kFlags, but these are read from a clip's own properties,
// so the answers may differ from the effect's.
const Flag kClipFlags[] = {
    {kOfxImageEffectPropSupportsTiles, "supports_tiles", "tiles"},
    {kOfxImageEffectPropTemporalClipAccess, "temporal_clip_access", "temporal access"},
    {kOfxImageClipPropOptional, "optional", "optional"},
    {kOfxImageClipPropIsMask, "is_mask", "mask"},
};

// The choice a 0-based index names, or "" outside them.
std::string choiceAt(const std::vector<std::string>& choices, int index) {
    return index >= 0 && index < static_cast<int>(choices.size())
               ? choices[static_cast<std::size_t>(index)]
               : "";
}

// How zqf-host sets the parameter: --set for an effect's own, the option that drives one of the
// alpha parameters, nothing for a group.
std::string setWith(const Param& param) {
    // The decision is left to ofxParamInfo and isSettable, so the listing follows the same
    // translation that OfxEdition reports its parameters by. The option is tested first and wins
    // over --set.
    const ParamInfo info = ofxParamInfo(param);
    if (!info.option.empty()) return info.option;
    return isSettable(info) ? "--set" : "";
}

// The members of the parameter's own type, as JSON after its common ones.
std::string jsonParamDetails(const Param& param) {
    const PropertySet& p = param.properties();
    std::ostringstream out;
    // Each branch starts with a comma because the text is appended inside an object that already
    // has members. A type without a branch adds nothing, which still leaves valid JSON.
    if (param.type() == kOfxParamTypeBoolean) {
        out << ", \"default\": " << jsonBool(p.getInt(kOfxParamPropDefault));
    } else if (param.type() == kOfxParamTypeChoice) {
        const std::vector<std::string> choices = p.strings(kOfxParamPropChoiceOption);
        const int chosen = p.getInt(kOfxParamPropDefault);
        // The default stays the 0-based OFX index, with its name beside it. An index outside the
        // choices gives an empty default_choice, not an error.
        out << ", \"choices\": " << jsonStrings(choices) << ", \"default\": " << chosen
            << ", \"default_choice\": " << jsonString(choiceAt(choices, chosen));
    } else if (param.type() == kOfxParamTypeDouble) {
        // The range goes out as plain numbers, without the DBL_MAX names that limitText gives the
        // text form.
        out << ", \"double_type\": " << jsonString(p.getString(kOfxParamPropDoubleType))
            << ", \"default\": " << jsonDouble(p.getDouble(kOfxParamPropDefault))
            << ", \"min\": " << jsonDouble(p.getDouble(kOfxParamPropMin))
            << ", \"max\": " << jsonDouble(p.getDouble(kOfxParamPropMax))
            << ", \"display_min\": " << jsonDouble(p.getDouble(kOfxParamPropDisplayMin))
            << ", \"display_max\": " << jsonDouble(p.getDouble(kOfxParamPropDisplayMax))
            << ", \"digits\": " << p.getInt(kOfxParamPropDigits)
            << ", \"increment\": " << jsonDouble(p.getDouble(kOfxParamPropIncrement));
    } else if (param.type() == kOfxParamTypeGroup) {
        out << ", \"open\": " << jsonBool(p.getInt(kOfxParamPropGroupOpen));
    }
    return out.str();
}

// The same for a person. Choices are numbered from 1, as --set takes them.
std::string textParamDetails(const Param& param) {
    const PropertySet& p = param.properties();
    std::ostringstream out;
    if (param.type() == kOfxParamTypeBoolean) {
        out << "  default " << (p.getInt(kOfxParamPropDefault) ? "on" : "off");
    } else if (param.type() == kOfxParamTypeChoice) {
        const std::vector<std::string> choices = p.strings(kOfxParamPropChoiceOption);
        const int chosen = p.getInt(kOfxParamPropDefault);
        // For choices Off, Low and High with a stored default of 1 this prints "default 2 (Low)
        // choices 1 Off, 2 Low, 3 High". A default outside the list is printed as a number without
        // a name.
        out << "  default " << chosen + 1;
        if (!choiceAt(choices, chosen).empty()) out << " (" << choiceAt(choices, chosen) << ")";
        out << "  choices";
        for (std::size_t i = 0; i < choices.size(); ++i)
            out << (i ? ", " : " ") << i + 1 << " " << choices[i];
    } else if (param.type() == kOfxParamTypeDouble) {
        out << "  default " << formatDouble(p.getDouble(kOfxParamPropDefault)) << "  valid "
            << limitText(p.getDouble(kOfxParamPropMin)) << " to "
            << limitText(p.getDouble(kOfxParamPropMax)) << "  display "
            << formatDouble(p.getDouble(kOfxParamPropDisplayMin)) << " to "
            << formatDouble(p.getDouble(kOfxParamPropDisplayMax)) << "  digits "
            << p.getInt(kOfxParamPropDigits);
    } else if (param.type() == kOfxParamTypeGroup) {
        out << "  " << (p.getInt(kOfxParamPropGroupOpen) ? "open" : "closed");
    }
    // This comes after the branches so that a parameter of whatever type, a nested group included,
    // names the group it belongs to.
    const std::string parent = p.getString(kOfxParamPropParent);
    if (!parent.empty()) out << "  in " << parent;
    return out.str();
}

void printJson(const OfxSession& session, std::ostream& out) {
    const ofxhost::Plugin& plugin = session.plugin();
    const PropertySet& effect = plugin.descriptor().properties();
    out << "{\"plugin\": {\"identifier\": " << jsonString(plugin.identifier()) << ", \"version\": ["
        << joined(versionParts(effect), ", ")
        << "], \"version_label\": " << jsonString(effect.getString(kOfxPropVersionLabel))
        << ", \"label\": " << jsonString(effect.getString(kOfxPropLabel))
        << ", \"grouping\": " << jsonString(effect.getString(kOfxImageEffectPluginPropGrouping))
        << ",\n  \"contexts\": "
        << jsonStrings(effect.strings(kOfxImageEffectPropSupportedContexts))
        << ", \"pixel_depths\": "
        << jsonStrings(effect.strings(kOfxImageEffectPropSupportedPixelDepths))
        << ",\n  \"render_thread_safety\": "
        << jsonString(effect.getString(kOfxImageEffectPluginRenderThreadSafety));
    // The flags are written as members of the still open plugin object, so each brings its own
    // leading comma; the object is closed after the binary's path below.
    for (const Flag& flag : kFlags)
        out << ", \"" << flag.key << "\": " << jsonBool(effect.getInt(flag.property));
    out << ",\n  \"binary\": " << jsonString(session.binaryPath())
        << "},\n \"description\": " << jsonString(effect.getString(kOfxPropPluginDescription))
        << ",\n \"clips\": {";
    // The session's list holds the contexts it has described, not everything the plug-in declares.
    // The supported contexts printed above can therefore name more than appear here as keys.
    for (std::size_t c = 0; c < session.contexts().size(); ++c) {
        const ofxhost::Effect& context = plugin.contextDescriptor(session.contexts()[c]);
        out << (c ? ",\n  " : "\n  ") << jsonString(session.contexts()[c]) << ": [";
        const std::vector<std::string> names = context.clipNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const PropertySet& clip = context.clip(names[i]).properties();
            // The clip object is left open after its components so that the flag loop can add its
            // members before the closing brace.
            out << (i ? ", " : "") << "{\"name\": " << jsonString(names[i]) << ", \"components\": "
                << jsonStrings(clip.strings(kOfxImageEffectPropSupportedComponents));
            for (const Flag& flag : kClipFlags)
                out << ", \"" << flag.key << "\": " << jsonBool(clip.getInt(flag.property));
            out << "}";
        }
        out << "]";
    }
    out << "},\n \"params\": [";
    // The session refuses a plug-in without the filter context, so this descriptor has been
    // described by the time it is asked for.
    const ofxhost::ParamSet& params =
        plugin.contextDescriptor(kOfxImageEffectContextFilter).params();
    const std::vector<std::string> names = params.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Param& param = params.param(names[i]);
        const PropertySet& p = param.properties();
        // The index counts the whole parameter list, groups included, so the numbers of settable
        // parameters can have gaps.
        out << (i ? ",\n  " : "\n  ") << "{\"index\": " << i
            << ", \"type\": " << jsonString(param.type()) << ", \"name\": " << jsonString(names[i])
            << ", \"label\": " << jsonString(p.getString(kOfxPropLabel))
            << ", \"script_name\": " << jsonString(p.getString(kOfxParamPropScriptName))
            << ", \"parent\": " << jsonString(p.getString(kOfxParamPropParent))
            << ", \"hint\": " << jsonString(p.getString(kOfxParamPropHint))
            << ", \"set_with\": " << (setWith(param).empty() ? "null" : jsonString(setWith(param)))
            << jsonParamDetails(param) << "}";
    }
    out << "]}\n";
}

void printText(const OfxSession& session, std::ostream& out) {
    const ofxhost::Plugin& plugin = session.plugin();
    const PropertySet& effect = plugin.descriptor().properties();
    out << effect.getString(kOfxPropLabel) << "\n"
        << "  identifier    " << plugin.identifier() << "\n"
        << "  version       " << joined(versionParts(effect), ".") << " (label \""
        << effect.getString(kOfxPropVersionLabel) << "\")\n"
        << "  grouping      " << effect.getString(kOfxImageEffectPluginPropGrouping) << "\n"
        << "  contexts      " << joined(effect.strings(kOfxImageEffectPropSupportedContexts), ", ")
        << "\n"
        << "  pixel depths  "
        << joined(effect.strings(kOfxImageEffectPropSupportedPixelDepths), ", ") << "\n"
        << "  thread safety " << effect.getString(kOfxImageEffectPluginRenderThreadSafety) << "\n"
        << "  flags        ";
    // The table is walked by index here, unlike in the JSON, because the first flag takes a space
    // where later ones take a comma.
    for (std::size_t i = 0; i < sizeof kFlags / sizeof kFlags[0]; ++i)
        out << (i ? ", " : " ") << kFlags[i].label << " "
            << yesNo(effect.getInt(kFlags[i].property));
    out << "\n";
    out << "  binary        " << session.binaryPath() << "\n"
        << "description\n  ";
    // A line break in the description is followed by two spaces, so its later lines stay indented
    // under the heading like the first.
    for (const char c : effect.getString(kOfxPropPluginDescription))
        out << (c == '\n' ? std::string("\n  ") : std::string(1, c));
    out << "\n";
    for (const std::string& name : session.contexts()) {
        const ofxhost::Effect& context = plugin.contextDescriptor(name);
        out << "clips in " << name << "\n";
        for (const std::string& clipName : context.clipNames()) {
            const PropertySet& clip = context.clip(clipName).properties();
            out << "  " << clipName << "  components "
                << joined(clip.strings(kOfxImageEffectPropSupportedComponents), ", ");
            // These flags follow the components on one line, each with its own two leading spaces,
            // so no separator logic is needed.
            for (const Flag& flag : kClipFlags)
                out << "  " << flag.label << " " << yesNo(clip.getInt(flag.property));
            out << "\n";
        }
    }
    out << "parameters\n";
    const ofxhost::ParamSet& params =
        plugin.contextDescriptor(kOfxImageEffectContextFilter).params();
    const std::vector<std::string> names = params.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Param& param = params.param(names[i]);
        char head[64];
        // A type name of up to 8 characters keeps the columns aligned; a longer one pushes the
        // rest of the line to the right. snprintf is bounded by the buffer, so a very long name is
        // cut at 63 characters in total. The label and name are written separately below and have
        // no such limit.
        std::snprintf(head, sizeof head, "  %2zu  %-8s  ", i,
                      ofxParamTypeName(param.type()).c_str());
        out << head << "\"" << param.properties().getString(kOfxPropLabel) << "\" " << names[i]
            << textParamDetails(param);
        const std::string with = setWith(param);
        // The usual --set is left unsaid; just the parameters driven by an option of their own get
        // a note, such as "set with --mix". Groups give empty text and get none either.
        if (!with.empty() && with != "--set") out << "  set with " << with;
        out << "\n";
    }
}

}  // namespace

int runOfxInfo(const InfoOptions& options, std::ostream& out) {
    // The session is built before anything is written, so a plug-in that fails to load or describe
    // throws out of here with no partial output. The return value is 0 for both forms; errors
    // leave as exceptions.
    const OfxSession session(options.module, options.edition.bundle);
    if (options.json) {
        printJson(session, out);
    } else {
        printText(session, out);
    }
    return 0;
}

}  // namespace tool
}  // namespace zqf
