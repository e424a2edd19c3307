/* Our declarations of the host's effect API: the types, selectors, error codes, flags and records
 * that the plug-ins and the emulated host exchange. Written from the published description of the
 * interface; names follow the host's SDK so that a build against the vendor's headers changes one
 * include and nothing else. */
#ifndef ZQF_SDK_AE_EFFECT_H
#define ZQF_SDK_AE_EFFECT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The records below cross a binary boundary, so their integers have fixed widths: a plain long is
   32 bits on 64-bit Windows but 64 on 64-bit Linux and macOS, and would move the members after it. */
typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef char A_char;
typedef unsigned char A_u_char;
typedef unsigned char PF_Boolean;
typedef uint64_t A_HandleSize;
typedef double PF_FpLong;
typedef float PF_FpShort;
typedef A_long PF_Fixed;

typedef A_long PF_Err;
/* A handle points at a pointer to the block, not at the block itself. The host can thus move the
   block while the handle keeps its value, which is why an address is taken through
   host_lock_handle and used before the matching unlock. */
typedef void** PF_Handle;
typedef struct _PF_ProgressInfo* PF_ProgPtr;
typedef A_long PF_ParamIndex;
typedef A_long PF_ParamValue;
typedef A_long PF_OutFlags;
typedef A_long PF_OutFlags2;
typedef A_long PF_InFlags;
typedef A_long PF_ParamFlags;
typedef A_long PF_ParamUIFlags;
typedef A_long PF_ValueDisplayFlags;
typedef A_long PF_FSliderFlags;
typedef A_long PF_WorldFlags;
typedef A_long PF_Field;
typedef A_long PF_Quality;
typedef A_long PF_ChannelMask;
typedef A_long PF_DepCheckType;
typedef A_short PF_RenderOutputFlags;

/* The lengths leave out the terminating null; the arrays below add one byte for it, so a name of
   31 characters fills its 32-byte buffer exactly. */
#define PF_MAX_EFFECT_NAME_LEN 31
#define PF_MAX_EFFECT_PARAM_NAME_LEN 31
#define PF_MAX_EFFECT_MSG_LEN 255
#define PF_MAX_CHAN8 255
/* Full scale for a 16-bit channel is 2 to the power 15, not 65535, so half is exactly 16384. The
   unsigned type can still hold larger values, up to 65535. */
#define PF_MAX_CHAN16 32768

/* Command selectors. */
enum {
    /* These numbers are what the host passes, so they stay fixed and value 2 keeps its slot though
       it is unused. A render comes either as FRAME_SETUP, RENDER and FRAME_SETDOWN or, for an
       effect that sets PF_OutFlag2_SUPPORTS_SMART_RENDER, as SMART_PRE_RENDER followed by
       SMART_RENDER. */
    PF_Cmd_ABOUT = 0,
    PF_Cmd_GLOBAL_SETUP = 1,
    PF_Cmd_UNUSED_0 = 2,
    PF_Cmd_GLOBAL_SETDOWN = 3,
    PF_Cmd_PARAMS_SETUP = 4,
    PF_Cmd_SEQUENCE_SETUP = 5,
    PF_Cmd_SEQUENCE_RESETUP = 6,
    PF_Cmd_SEQUENCE_FLATTEN = 7,
    PF_Cmd_SEQUENCE_SETDOWN = 8,
    PF_Cmd_DO_DIALOG = 9,
    PF_Cmd_FRAME_SETUP = 10,
    PF_Cmd_RENDER = 11,
    PF_Cmd_FRAME_SETDOWN = 12,
    PF_Cmd_USER_CHANGED_PARAM = 13,
    PF_Cmd_UPDATE_PARAMS_UI = 14,
    PF_Cmd_EVENT = 15,
    PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
    PF_Cmd_COMPLETELY_GENERAL = 17,
    PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
    PF_Cmd_AUDIO_RENDER = 19,
    PF_Cmd_AUDIO_SETUP = 20,
    PF_Cmd_AUDIO_SETDOWN = 21,
    PF_Cmd_ARBITRARY_CALLBACK = 22,
    PF_Cmd_SMART_PRE_RENDER = 23,
    PF_Cmd_SMART_RENDER = 24
};
typedef A_long PF_Cmd;

/* Error codes. */
enum {
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
    PF_Err_INVALID_INDEX = 513,
    PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
    PF_Err_INVALID_CALLBACK = 515,
    PF_Err_BAD_CALLBACK_PARAM = 516,
    PF_Interrupt_CANCEL = 517
};

/* Version word: version, subversion, fix level, stage and build packed as the host expects. */
enum { PF_Stage_DEVELOP = 0, PF_Stage_ALPHA = 1, PF_Stage_BETA = 2, PF_Stage_RELEASE = 3 };
/* Bits 19 to 23 hold the version, 15 to 18 the subversion, 11 to 14 the fix level, 9 and 10 the
   stage and 0 to 8 the build. PF_VERSION(1, 2, 0, PF_Stage_RELEASE, 1) is 524288 + 65536 + 0 +
   1536 + 1 = 591361. Each part is masked to its width, so a version of 32 or a build of 512
   silently becomes 0. */
#define PF_VERSION(vers, subvers, bugvers, stage, build)                                \
    ((A_u_long)((((vers) & 0x1F) << 19) | (((subvers) & 0xF) << 15) |                   \
                (((bugvers) & 0xF) << 11) | (((stage) & 0x3) << 9) | ((build) & 0x1FF)))

/* Global flags answered at global setup. */
enum {
    /* Single bits to be joined with |. They belong in out_flags; the second group goes in
       out_flags2, where bit positions have meanings of their own. The dependencies bit makes the
       host send PF_Cmd_GET_EXTERNAL_DEPENDENCIES, and the deep colour bit admits 16-bit pixels. */
    PF_OutFlag_NONE = 0,
    PF_OutFlag_I_HAVE_EXTERNAL_DEPENDENCIES = 1L << 24,
    PF_OutFlag_DEEP_COLOR_AWARE = 1L << 25
};
enum {
    PF_OutFlag2_NONE = 0,
    PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG = 1L << 3,
    PF_OutFlag2_SUPPORTS_SMART_RENDER = 1L << 10,
    PF_OutFlag2_FLOAT_COLOR_AWARE = 1L << 12
};

/* Parameter types. */
enum {
    PF_Param_RESERVED = -1,
    PF_Param_LAYER = 0,
    PF_Param_SLIDER = 1,
    PF_Param_FIX_SLIDER = 2,
    PF_Param_ANGLE = 3,
    PF_Param_CHECKBOX = 4,
    PF_Param_COLOR = 5,
    PF_Param_POINT = 6,
    PF_Param_POPUP = 7,
    PF_Param_CUSTOM = 8,
    PF_Param_NO_DATA = 9,
    PF_Param_FLOAT_SLIDER = 10,
    PF_Param_ARBITRARY_DATA = 11,
    PF_Param_PATH = 12,
    PF_Param_GROUP_START = 13,
    PF_Param_GROUP_END = 14,
    PF_Param_BUTTON = 15,
    PF_Param_POINT_3D = 18
};
typedef A_long PF_ParamType;

enum { PF_Quality_LO = 0, PF_Quality_HI = 1 };
enum { PF_Field_FRAME = 0 };

enum { PF_ParamFlag_NONE = 0 };
enum { PF_PUI_NONE = 0 };
enum { PF_ValueDisplayFlag_NONE = 0 };
enum { PF_FSliderFlag_NONE = 0 };

enum {
    PF_DepCheckType_NONE = 0,
    PF_DepCheckType_ALL_DEPENDENCIES = 1,
    PF_DepCheckType_MISSING_DEPENDENCIES = 2
};

enum {
    PF_ChannelMask_ALPHA = 0x1,
    PF_ChannelMask_RED = 0x2,
    PF_ChannelMask_GREEN = 0x4,
    PF_ChannelMask_BLUE = 0x8,
    PF_ChannelMask_ARGB = 0xF
};

/* right and bottom lie one past the last pixel, so a width is right - left: left 10 and right 30
   cover 20 columns, 10 to 29, and equal edges mean an empty rectangle. */
typedef struct { A_long left, top, right, bottom; } PF_LRect;
typedef PF_LRect PF_Rect;
typedef struct { A_long h, v; } PF_Point;
/* The numerator is signed and the denominator unsigned, so num / den in plain C is unsigned
   integer division: 1/2 gives 0 and -1/2 gives 2147483647. Convert to floating point first. */
typedef struct { A_long num; A_u_long den; } PF_RationalScale;
typedef struct { A_short major, minor; } PF_SpecVersion;

/* Pixels: channels in the order alpha, red, green, blue. */
typedef struct { A_u_char alpha, red, green, blue; } PF_Pixel;
typedef PF_Pixel PF_Pixel8;
typedef struct { A_u_short alpha, red, green, blue; } PF_Pixel16;
typedef struct { PF_FpShort alpha, red, green, blue; } PF_PixelFloat;
typedef PF_Pixel* PF_PixelPtr;

/* A world: the pixel at column x of row y lies at data + y * rowbytes + x * pixel size. */
typedef struct PF_LayerDef {
    void* reserved0;
    void* reserved1;
    PF_WorldFlags world_flags;
    /* Declared as 8-bit pixels whatever the depth. For PF_Pixel16 or PF_PixelFloat worlds it has
       to be cast first, and row steps are taken on a char pointer, since adding rowbytes here
       would move four times too far. */
    PF_PixelPtr data;
    /* Counted in bytes and possibly more than width times pixel size: 100 8-bit pixels need 400,
       and a rowbytes of 416 leaves 16 bytes of padding per row that are not pixels. */
    A_long rowbytes;
    A_long width;
    A_long height;
    PF_Rect extent_hint;
    void* platform_ref;
    A_long reserved_long1;
    void* reserved_long4;
    PF_RationalScale pix_aspect_ratio;
    void* reserved_long2;
    A_long origin_x;
    A_long origin_y;
    A_long reserved_long3;
    A_long dephault;
} PF_LayerDef;
typedef PF_LayerDef PF_EffectWorld;

typedef struct {
    PF_ParamValue value;
    PF_Boolean dephault;
    A_char reserved;
    A_short reserved1;
    union {
        const A_char* nameptr;
    } u;
} PF_CheckBoxDef;

typedef struct {
    /* Choices are counted from 1, so 0 is not a choice. The texts sit in namesptr as one string
       with | between them: "Low|High" has num_choices 2 and values 1 and 2. */
    A_long value;
    A_short num_choices;
    A_short dephault;
    union {
        A_long id;
        const A_char* namesptr;
    } u;
} PF_PopupDef;

typedef struct {
    /* The value is a double but the limits and the default are floats. A default of 0.1 is stored
       as about 0.1000000015, so comparing it with a value of 0.1 fails unless both are first
       brought to float. */
    PF_FpLong value;
    PF_FpLong phase;
    A_char value_desc[PF_MAX_EFFECT_PARAM_NAME_LEN + 1];
    /* The valid limits bound what may be typed, the slider limits only what dragging reaches, so
       the second pair normally lies within the first. The soft clip's maximum, for one, slides
       from 0 to 2 while larger numbers may be typed. */
    PF_FpShort valid_min;
    PF_FpShort valid_max;
    PF_FpShort slider_min;
    PF_FpShort slider_max;
    PF_FpShort dephault;
    A_short precision;
    A_short display_flags;
    PF_FSliderFlags fs_flags;
    PF_FpShort curve_tolerance;
    PF_Boolean useExponent;
    PF_FpShort exponent;
} PF_FloatSliderDef;

/* The members share one storage, and nothing in it records which is live. param_type in the
   enclosing record does: LAYER goes with ld, CHECKBOX with bd, POPUP with pd and FLOAT_SLIDER with
   fs_d. Reading another member would take its bytes for something else. */
typedef union {
    PF_LayerDef ld;
    PF_CheckBoxDef bd;
    PF_PopupDef pd;
    PF_FloatSliderDef fs_d;
} PF_ParamDefUnion;

typedef struct PF_ParamDef {
    union {
        A_long id;
        A_long change_flags;
    } uu;
    PF_ParamUIFlags ui_flags;
    A_short ui_width;
    A_short ui_height;
    PF_ParamType param_type;
    A_char name[PF_MAX_EFFECT_PARAM_NAME_LEN + 1];
    PF_ParamFlags flags;
    A_long unused;
    PF_ParamDefUnion u;
} PF_ParamDef;
typedef PF_ParamDef* PF_ParamDefPtr;
typedef PF_ParamDef** PF_ParamList;

/* Opaque to the effects: records the host hands through callbacks the plug-ins never call. */
typedef struct PF_CustomUIInfo PF_CustomUIInfo;
typedef struct _PF_LayerAudio* PF_LayerAudio;
typedef void* PF_SndSamplePtr;
typedef struct PF_SampPB PF_SampPB;
typedef struct PF_CompositeMode PF_CompositeMode;
typedef struct PF_MaskWorld PF_MaskWorld;
typedef struct PF_FloatMatrix PF_FloatMatrix;
typedef A_u_long PF_UFixed;
typedef A_long PF_ModeFlags;
typedef A_long PF_XferMode;
typedef A_long PF_KernelFlags;
typedef A_long PF_NewWorldFlags;
typedef A_long PF_CallbackID;
typedef void (*PF_CallbackFunc)(void);
/* Declared ahead because the utility callbacks take a PF_InData pointer while PF_InData itself
   points at those callbacks. Without this line, C would give the name a scope of one prototype and
   the later type would not match. */
struct PF_InData;
typedef PF_Err (*PF_IteratePixel8Func)(void* refcon, A_long x, A_long y, PF_Pixel* in, PF_Pixel* out);

typedef struct {
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time,
                             A_long time_step, A_u_long time_scale, PF_ParamDef* param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef* param);
    PF_Err (*add_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def);
    PF_Err (*abort)(PF_ProgPtr effect_ref);
    PF_Err (*progress)(PF_ProgPtr effect_ref, A_long current, A_long total);
    PF_Err (*register_ui)(PF_ProgPtr effect_ref, PF_CustomUIInfo* cust_info);
    PF_Err (*checkout_layer_audio)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long start_time,
                                   A_long duration, A_u_long time_scale, PF_UFixed rate,
                                   A_long bytes_per_sample, A_long num_channels, A_long fmt_signed,
                                   PF_LayerAudio* audio);
    PF_Err (*checkin_layer_audio)(PF_ProgPtr effect_ref, PF_LayerAudio audio);
    PF_Err (*get_audio_data)(PF_ProgPtr effect_ref, PF_LayerAudio audio, PF_SndSamplePtr* data0,
                             A_long* num_samples0, PF_UFixed* rate0, A_long* bytes_per_sample0,
                             A_long* num_channels0, A_long* fmt_signed0);
    /* Nine callbacks and these thirteen slots make 22 pointers. With 8-byte pointers they put
       PF_InData's utils at offset 176; dropping a slot would shift the members after it. */
    void* reserved_str[3];
    void* reserved[10];
} PF_InteractCallbacks;

/* The C library functions the host lends through its utility callbacks. */
typedef struct {
    double (*atan)(double);
    double (*atan2)(double y, double x);
    double (*ceil)(double);
    double (*cos)(double);
    double (*exp)(double);
    double (*fabs)(double);
    double (*floor)(double);
    double (*fmod)(double x, double y);
    double (*hypot)(double x, double y);
    double (*log)(double);
    double (*log10)(double);
    double (*pow)(double x, double y);
    double (*sin)(double);
    double (*sqrt)(double);
    double (*tan)(double);
    int (*sprintf)(A_char* buffer, const A_char* format, ...);
    /* Members are found by offset, so their order is part of the interface. Sixteen function
       pointers come first, which puts strcpy 128 bytes into the block on a 64-bit build. */
    A_char* (*strcpy)(A_char* dest, const A_char* src);
    double (*asin)(double);
    double (*acos)(double);
    A_long ansi_procs[1];
} PF_ANSICallbacks;

/* The host's utility callbacks, up to and including the ANSI block: the members the host keeps
 * after it are never reached by the plug-ins, which only borrow ansi.strcpy. */
typedef struct _PF_UtilCallbacks {
    /* Twenty-six pointers precede ansi, or 208 bytes on a 64-bit build, so strcpy lies at 208 +
       128 = 336. Even uncalled members can't be removed or reordered without sending that call to
       another function. */
    PF_Err (*begin_sampling)(PF_ProgPtr effect_ref, PF_Quality qual, PF_ModeFlags mf,
                             PF_SampPB* params);
    PF_Err (*subpixel_sample)(PF_ProgPtr effect_ref, PF_Fixed x, PF_Fixed y,
                              const PF_SampPB* params, PF_Pixel* dst_pixel);
    PF_Err (*area_sample)(PF_ProgPtr effect_ref, PF_Fixed x, PF_Fixed y, const PF_SampPB* params,
                          PF_Pixel* dst_pixel);
    void* get_batch_func_is_deprecated;
    PF_Err (*end_sampling)(PF_ProgPtr effect_ref, PF_Quality qual, PF_ModeFlags mf,
                           PF_SampPB* params);
    PF_Err (*composite_rect)(PF_ProgPtr effect_ref, PF_Rect* src_rect, A_long src_opacity,
                             PF_EffectWorld* source_wld, A_long dest_x, A_long dest_y,
                             PF_Field field_rdr, PF_XferMode xfer_mode, PF_EffectWorld* dest_wld);
    PF_Err (*blend)(PF_ProgPtr effect_ref, const PF_EffectWorld* src1, const PF_EffectWorld* src2,
                    PF_Fixed ratio, PF_EffectWorld* dst);
    PF_Err (*convolve)(PF_ProgPtr effect_ref, PF_EffectWorld* src, const PF_Rect* area,
                       PF_KernelFlags flags, A_long kernel_size, void* a_kernel, void* r_kernel,
                       void* g_kernel, void* b_kernel, PF_EffectWorld* dst);
    PF_Err (*copy)(PF_ProgPtr effect_ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* src_r,
                   PF_Rect* dst_r);
    PF_Err (*fill)(PF_ProgPtr effect_ref, const PF_Pixel* color, const PF_Rect* dst_rect,
                   PF_EffectWorld* world);
    PF_Err (*gaussian_kernel)(PF_ProgPtr effect_ref, PF_FpLong kRadius, PF_KernelFlags flags,
                              PF_FpLong multiplier, A_long* diameter, void* kernel);
    PF_Err (*iterate)(struct PF_InData* in_data, A_long progress_base, A_long progress_final,
                      PF_EffectWorld* src, const PF_Rect* area, void* refcon,
                      PF_IteratePixel8Func pix_fn, PF_EffectWorld* dst);
    PF_Err (*premultiply)(PF_ProgPtr effect_ref, A_long forward, PF_EffectWorld* dst);
    PF_Err (*premultiply_color)(PF_ProgPtr effect_ref, PF_EffectWorld* src, const PF_Pixel* color,
                                A_long forward, PF_EffectWorld* dst);
    PF_Err (*new_world)(PF_ProgPtr effect_ref, A_long width, A_long height,
                        PF_NewWorldFlags flags, PF_EffectWorld* world);
    PF_Err (*dispose_world)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
    PF_Err (*iterate_origin)(struct PF_InData* in_data, A_long progress_base,
                             A_long progress_final, PF_EffectWorld* src, const PF_Rect* area,
                             const PF_Point* origin, void* refcon, PF_IteratePixel8Func pix_fn,
                             PF_EffectWorld* dst);
    PF_Err (*iterate_lut)(struct PF_InData* in_data, A_long progress_base, A_long progress_final,
                          PF_EffectWorld* src, const PF_Rect* area, A_u_char* a_lut0,
                          A_u_char* r_lut0, A_u_char* g_lut0, A_u_char* b_lut0,
                          PF_EffectWorld* dst);
    PF_Err (*transfer_rect)(PF_ProgPtr effect_ref, PF_Quality quality, PF_ModeFlags m_flags,
                            PF_Field field, const PF_Rect* src_rec,
                            const PF_EffectWorld* src_world, const PF_CompositeMode* comp_mode,
                            const PF_MaskWorld* mask_world0, A_long dest_x, A_long dest_y,
                            PF_EffectWorld* dst_world);
    PF_Err (*transform_world)(PF_ProgPtr effect_ref, PF_Quality quality, PF_ModeFlags m_flags,
                              PF_Field field, const PF_EffectWorld* src_world,
                              const PF_CompositeMode* comp_mode, const PF_MaskWorld* mask_world0,
                              const PF_FloatMatrix* matrices, A_long num_matrices,
                              PF_Boolean src2dst_matrix, const PF_Rect* dest_rect,
                              PF_EffectWorld* dst_world);
    PF_Handle (*host_new_handle)(A_HandleSize size);
    void* (*host_lock_handle)(PF_Handle pf_handle);
    void (*host_unlock_handle)(PF_Handle pf_handle);
    void (*host_dispose_handle)(PF_Handle pf_handle);
    PF_Err (*get_callback_addr)(PF_ProgPtr effect_ref, PF_Quality quality, PF_ModeFlags mode_flags,
                                PF_CallbackID which_callback, PF_CallbackFunc* fn_ptr);
    PF_Err (*app)(PF_ProgPtr effect_ref, A_long selector, ...);
    PF_ANSICallbacks ansi;
} PF_UtilCallbacks;

struct SPBasicSuite;

/* Sound: a video effect is handed one and never looks at it. */
typedef A_short PF_SoundChannels;
typedef A_short PF_SoundFormat;
typedef A_short PF_SoundSampleSize;

typedef struct {
    PF_FpLong rateF;
    PF_SoundChannels num_channels;
    PF_SoundFormat format;
    PF_SoundSampleSize sample_size;
} PF_SoundFormatInfo;

typedef struct {
    PF_SoundFormatInfo fi;
    A_long num_samples;
    void* dataP;
} PF_SoundWorld;

typedef struct PF_InData {
    PF_InteractCallbacks inter;
    PF_UtilCallbacks* utils;
    PF_ProgPtr effect_ref;
    PF_Quality quality;
    PF_SpecVersion version;
    A_long serial_num;
    A_long appl_id;
    A_long num_params;
    A_long reserved;
    A_long what_cpu;
    A_long what_fpu;
    A_long current_time;
    A_long time_step;
    A_long total_time;
    A_long local_time_step;
    A_u_long time_scale;
    PF_Field field;
    PF_Fixed shutter_angle;
    A_long width;
    A_long height;
    PF_Rect extent_hint;
    A_long output_origin_x;
    A_long output_origin_y;
    PF_RationalScale downsample_x;
    PF_RationalScale downsample_y;
    PF_RationalScale pixel_aspect_ratio;
    PF_InFlags in_flags;
    /* These three are handles the effect itself stored in the PF_OutData members of the same
       names; the host hands them back on later commands. The effect disposes of each at the
       matching setdown command. */
    PF_Handle global_data;
    PF_Handle sequence_data;
    PF_Handle frame_data;
    A_long start_sampL;
    A_long dur_sampL;
    A_long total_sampL;
    PF_SoundWorld src_snd;
    struct SPBasicSuite* pica_basicP;
    A_long pre_effect_source_origin_x;
    A_long pre_effect_source_origin_y;
    PF_Fixed shutter_phase;
} PF_InData;

typedef struct PF_OutData {
    A_u_long my_version;
    A_char name[PF_MAX_EFFECT_NAME_LEN + 1];
    PF_Handle global_data;
    /* Counts the input layer too: the soft clip's layer, mode, maximum and knee sharpness make 4. */
    A_long num_params;
    PF_Handle sequence_data;
    A_long flat_sdata_size;
    PF_Handle frame_data;
    A_long width;
    A_long height;
    PF_Point origin;
    PF_OutFlags out_flags;
    A_char return_msg[PF_MAX_EFFECT_MSG_LEN + 1];
    A_long start_sampL;
    A_long dur_sampL;
    PF_SoundWorld dest_snd;
    PF_OutFlags2 out_flags2;
} PF_OutData;

/* The host's question about external dependencies. */
typedef struct {
    PF_DepCheckType check_type;
    PF_Handle dependencies_strH;
} PF_ExtDependenciesExtra;

/* Smart rendering. */
typedef struct {
    PF_LRect rect;
    PF_Field field;
    PF_ChannelMask channel_mask;
    PF_Boolean preserve_rgb_of_zero_alpha;
    A_char unused[3];
    A_long reserved[4];
} PF_RenderRequest;

typedef struct {
    /* What the layer can deliver for this request, which may be less than was asked for, or empty.
       max_result_rect is the most it could deliver for any request. */
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_RationalScale par;
    PF_Boolean solid;
    PF_Boolean reservedB[3];
    A_long ref_width;
    A_long ref_height;
    A_long reserved[6];
} PF_CheckoutResult;

/* Which GPU framework a render runs on; the plug-ins render on the processor alone. */
enum { PF_GPU_Framework_NONE = 0 };
typedef A_long PF_GPU_Framework;

typedef struct {
    PF_RenderRequest output_request;
    /* Bits per channel, which choose the pixel type: 8 for PF_Pixel8, 16 for PF_Pixel16 and 32 for
       PF_PixelFloat. */
    A_short bitdepth;
    const void* gpu_data;
    PF_GPU_Framework what_gpu;
    A_u_long device_index;
} PF_PreRenderInput;

typedef void (*PF_DeletePreRenderDataFunc)(void* pre_render_data);

typedef struct {
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_Boolean solid;
    PF_Boolean reserved;
    PF_RenderOutputFlags flags;
    /* Carries what the pre-render worked out to PF_SmartRenderInput's member of the same name. The
       host frees it by the function below, so the two are set together and the function must match
       how the data was allocated. */
    void* pre_render_data;
    PF_DeletePreRenderDataFunc delete_pre_render_data_func;
} PF_PreRenderOutput;

typedef struct {
    /* The effect picks checkout_idL, a separate one for each checkout, and names the same layer by
       it in checkout_layer_pixels. This step settles only which area is wanted; no pixels arrive
       yet. */
    PF_Err (*checkout_layer)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_idL,
                             const PF_RenderRequest* req, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_CheckoutResult* checkout_result);
    PF_Err (*GuidMixInPtr)(PF_ProgPtr effect_ref, A_u_long buf_sizeLu, const void* buf);
} PF_PreRenderCallbacks;

/* What the entry point's extra points at for PF_Cmd_SMART_PRE_RENDER: the effect reads input,
   checks out layers through cb and writes its rectangles to output. */
typedef struct {
    PF_PreRenderInput* input;
    PF_PreRenderOutput* output;
    PF_PreRenderCallbacks* cb;
} PF_PreRenderExtra;

typedef struct {
    PF_RenderRequest output_request;
    A_short bitdepth;
    void* pre_render_data;
    const void* gpu_data;
    PF_GPU_Framework what_gpu;
    A_u_long device_index;
} PF_SmartRenderInput;

typedef struct {
    /* Valid only for an id checked out in the pre-render. The world belongs to the host and is not
       used after checkin_layer_pixels with the same id. */
    PF_Err (*checkout_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_idL,
                                    PF_EffectWorld** pixels);
    PF_Err (*checkin_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_idL);
    PF_Err (*checkout_output)(PF_ProgPtr effect_ref, PF_EffectWorld** output);
} PF_SmartRenderCallbacks;

typedef struct {
    PF_SmartRenderInput* input;
    PF_SmartRenderCallbacks* cb;
} PF_SmartRenderExtra;

#if defined(_WIN32)
/* The host finds the entry point by name in the built module. This attribute exports it on
   Windows; the other branch keeps it visible even when the rest is compiled with hidden
   visibility. */
#define PF_EXPORT __declspec(dllexport)
#else
#define PF_EXPORT __attribute__((visibility("default")))
#endif

/* The one function every effect module exports. */
typedef PF_Err (*PF_EntryPointFunc)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                    PF_ParamDef* params[], PF_LayerDef* output, void* extra);

#ifdef __cplusplus
}
#endif

#endif
