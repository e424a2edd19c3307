// The host's records as the application lays them out on 64-bit Windows, and identically on Linux
// x86-64 (effect API 13.28): every member the plug-ins and the host exchange, at its byte offset
// and with its size, and the size of each record. A declaration that differs cannot build.
// Written in the vendor SDK's names alone, so a build against the vendor's own headers checks
// those by the same asserts.
#include "HostApi.h"

#include <cstddef>

// Every pointer below is counted as 8 bytes. A 32-bit build would fail many of the offsets that
// follow, and this message names the common cause.
static_assert(sizeof(void*) == 8, "the host's records are laid out for 64-bit code");

// Two asserts per member, because each catches what the other lets through. Widening shutter_phase
// in PF_InData from 4 to 8 bytes would keep its offset of 400 and the record size of 408, so only
// the size assert would fail. The null pointer is never followed, since sizeof does not evaluate
// its operand. Each use supplies the closing semicolon.
#define ZQF_MEMBER(record, member, offset, bytes)                                            \
    static_assert(offsetof(record, member) == (offset), #record "." #member " at " #offset); \
    static_assert(sizeof(static_cast<record*>(nullptr)->member) == (bytes),                  \
                  #record "." #member " of " #bytes " bytes")
// Covers the tail that member offsets cannot show, including padding: the last member of PF_InData
// ends at 404, and 8-byte alignment rounds the record up to 408.
#define ZQF_RECORD(record, bytes) \
    static_assert(sizeof(record) == (bytes), #record " of " #bytes " bytes")

// Nine function pointers fill 72 bytes, then 24 and 80 reserved bytes bring the total to 176. The
// parameter helpers call add_param through the slot at 16, so a pointer inserted before it would
// make them call a different function.
ZQF_MEMBER(PF_InteractCallbacks, checkout_param, 0, 8);
ZQF_MEMBER(PF_InteractCallbacks, checkin_param, 8, 8);
ZQF_MEMBER(PF_InteractCallbacks, add_param, 16, 8);
ZQF_MEMBER(PF_InteractCallbacks, abort, 24, 8);
ZQF_MEMBER(PF_InteractCallbacks, progress, 32, 8);
ZQF_MEMBER(PF_InteractCallbacks, register_ui, 40, 8);
ZQF_MEMBER(PF_InteractCallbacks, checkout_layer_audio, 48, 8);
ZQF_MEMBER(PF_InteractCallbacks, checkin_layer_audio, 56, 8);
ZQF_MEMBER(PF_InteractCallbacks, get_audio_data, 64, 8);
ZQF_MEMBER(PF_InteractCallbacks, reserved_str, 72, 24);
ZQF_MEMBER(PF_InteractCallbacks, reserved, 96, 80);
ZQF_RECORD(PF_InteractCallbacks, 176);

// The callbacks are embedded by value, not pointed to, so their 176 bytes decide where utils and
// everything after it begins.
ZQF_MEMBER(PF_InData, inter, 0, 176);
ZQF_MEMBER(PF_InData, utils, 176, 8);
ZQF_MEMBER(PF_InData, effect_ref, 184, 8);
ZQF_MEMBER(PF_InData, quality, 192, 4);
ZQF_MEMBER(PF_InData, version, 196, 4);
ZQF_MEMBER(PF_InData, serial_num, 200, 4);
ZQF_MEMBER(PF_InData, appl_id, 204, 4);
ZQF_MEMBER(PF_InData, num_params, 208, 4);
ZQF_MEMBER(PF_InData, reserved, 212, 4);
ZQF_MEMBER(PF_InData, what_cpu, 216, 4);
ZQF_MEMBER(PF_InData, what_fpu, 220, 4);
ZQF_MEMBER(PF_InData, current_time, 224, 4);
ZQF_MEMBER(PF_InData, time_step, 228, 4);
ZQF_MEMBER(PF_InData, total_time, 232, 4);
ZQF_MEMBER(PF_InData, local_time_step, 236, 4);
ZQF_MEMBER(PF_InData, time_scale, 240, 4);
ZQF_MEMBER(PF_InData, field, 244, 4);
ZQF_MEMBER(PF_InData, shutter_angle, 248, 4);
ZQF_MEMBER(PF_InData, width, 252, 4);
ZQF_MEMBER(PF_InData, height, 256, 4);
ZQF_MEMBER(PF_InData, extent_hint, 260, 16);
ZQF_MEMBER(PF_InData, output_origin_x, 276, 4);
ZQF_MEMBER(PF_InData, output_origin_y, 280, 4);
// An 8-byte member at 284, which is not a multiple of 8, must be made of parts aligned to 4 bytes
// or less. A single 64-bit value would be pushed to 288 and shift the rest.
ZQF_MEMBER(PF_InData, downsample_x, 284, 8);
ZQF_MEMBER(PF_InData, downsample_y, 292, 8);
ZQF_MEMBER(PF_InData, pixel_aspect_ratio, 300, 8);
ZQF_MEMBER(PF_InData, in_flags, 308, 4);
ZQF_MEMBER(PF_InData, global_data, 312, 8);
ZQF_MEMBER(PF_InData, sequence_data, 320, 8);
ZQF_MEMBER(PF_InData, frame_data, 328, 8);
ZQF_MEMBER(PF_InData, start_sampL, 336, 4);
ZQF_MEMBER(PF_InData, dur_sampL, 340, 4);
ZQF_MEMBER(PF_InData, total_sampL, 344, 4);
// total_sampL ends at 348, but the sound world holds a pointer and needs 8-byte alignment, so 4
// bytes of padding come first.
ZQF_MEMBER(PF_InData, src_snd, 352, 32);
// HostSuites reads this pointer to reach the host's suites; a wrong offset here would break every
// suite call.
ZQF_MEMBER(PF_InData, pica_basicP, 384, 8);
ZQF_MEMBER(PF_InData, pre_effect_source_origin_x, 392, 4);
ZQF_MEMBER(PF_InData, pre_effect_source_origin_y, 396, 4);
ZQF_MEMBER(PF_InData, shutter_phase, 400, 4);
ZQF_RECORD(PF_InData, 408);

// The three 2-byte fields of fi end at 14 and padding takes it to 16. The dotted names check
// inside that nested struct, whose total size alone would not reveal two swapped fields. The whole
// record is embedded in both PF_InData and PF_OutData, so a change of its size moves members there
// too.
ZQF_MEMBER(PF_SoundWorld, fi, 0, 16);
ZQF_MEMBER(PF_SoundWorld, fi.rateF, 0, 8);
ZQF_MEMBER(PF_SoundWorld, fi.num_channels, 8, 2);
ZQF_MEMBER(PF_SoundWorld, fi.format, 10, 2);
ZQF_MEMBER(PF_SoundWorld, fi.sample_size, 12, 2);
ZQF_MEMBER(PF_SoundWorld, num_samples, 16, 4);
ZQF_MEMBER(PF_SoundWorld, dataP, 24, 8);
ZQF_RECORD(PF_SoundWorld, 32);

// Here the pointer at position n, counted from zero, sits at 8 * n: app is number 25 and sits at
// 200. One entry added or dropped shifts all later ones.
ZQF_MEMBER(PF_UtilCallbacks, begin_sampling, 0, 8);
ZQF_MEMBER(PF_UtilCallbacks, subpixel_sample, 8, 8);
ZQF_MEMBER(PF_UtilCallbacks, area_sample, 16, 8);
ZQF_MEMBER(PF_UtilCallbacks, get_batch_func_is_deprecated, 24, 8);
ZQF_MEMBER(PF_UtilCallbacks, end_sampling, 32, 8);
ZQF_MEMBER(PF_UtilCallbacks, composite_rect, 40, 8);
ZQF_MEMBER(PF_UtilCallbacks, blend, 48, 8);
ZQF_MEMBER(PF_UtilCallbacks, convolve, 56, 8);
ZQF_MEMBER(PF_UtilCallbacks, copy, 64, 8);
ZQF_MEMBER(PF_UtilCallbacks, fill, 72, 8);
ZQF_MEMBER(PF_UtilCallbacks, gaussian_kernel, 80, 8);
ZQF_MEMBER(PF_UtilCallbacks, iterate, 88, 8);
ZQF_MEMBER(PF_UtilCallbacks, premultiply, 96, 8);
ZQF_MEMBER(PF_UtilCallbacks, premultiply_color, 104, 8);
ZQF_MEMBER(PF_UtilCallbacks, new_world, 112, 8);
ZQF_MEMBER(PF_UtilCallbacks, dispose_world, 120, 8);
ZQF_MEMBER(PF_UtilCallbacks, iterate_origin, 128, 8);
ZQF_MEMBER(PF_UtilCallbacks, iterate_lut, 136, 8);
ZQF_MEMBER(PF_UtilCallbacks, transfer_rect, 144, 8);
ZQF_MEMBER(PF_UtilCallbacks, transform_world, 152, 8);
ZQF_MEMBER(PF_UtilCallbacks, host_new_handle, 160, 8);
ZQF_MEMBER(PF_UtilCallbacks, host_lock_handle, 168, 8);
ZQF_MEMBER(PF_UtilCallbacks, host_unlock_handle, 176, 8);
ZQF_MEMBER(PF_UtilCallbacks, host_dispose_handle, 184, 8);
ZQF_MEMBER(PF_UtilCallbacks, get_callback_addr, 192, 8);
ZQF_MEMBER(PF_UtilCallbacks, app, 200, 8);
// Embedded by value as well. The strcpy that writes parameter names is therefore found 208 + 128 =
// 336 bytes into the utility table.
ZQF_MEMBER(PF_UtilCallbacks, ansi, 208, 160);

// Nineteen function pointers take 152 bytes; the 4-byte ansi_procs then ends at 156 and padding
// rounds the record to 160.
ZQF_MEMBER(PF_ANSICallbacks, atan, 0, 8);
ZQF_MEMBER(PF_ANSICallbacks, atan2, 8, 8);
ZQF_MEMBER(PF_ANSICallbacks, ceil, 16, 8);
ZQF_MEMBER(PF_ANSICallbacks, cos, 24, 8);
ZQF_MEMBER(PF_ANSICallbacks, exp, 32, 8);
ZQF_MEMBER(PF_ANSICallbacks, fabs, 40, 8);
ZQF_MEMBER(PF_ANSICallbacks, floor, 48, 8);
ZQF_MEMBER(PF_ANSICallbacks, fmod, 56, 8);
ZQF_MEMBER(PF_ANSICallbacks, hypot, 64, 8);
ZQF_MEMBER(PF_ANSICallbacks, log, 72, 8);
ZQF_MEMBER(PF_ANSICallbacks, log10, 80, 8);
ZQF_MEMBER(PF_ANSICallbacks, pow, 88, 8);
ZQF_MEMBER(PF_ANSICallbacks, sin, 96, 8);
ZQF_MEMBER(PF_ANSICallbacks, sqrt, 104, 8);
ZQF_MEMBER(PF_ANSICallbacks, tan, 112, 8);
ZQF_MEMBER(PF_ANSICallbacks, sprintf, 120, 8);
ZQF_MEMBER(PF_ANSICallbacks, strcpy, 128, 8);
ZQF_MEMBER(PF_ANSICallbacks, asin, 136, 8);
ZQF_MEMBER(PF_ANSICallbacks, acos, 144, 8);
ZQF_MEMBER(PF_ANSICallbacks, ansi_procs, 152, 4);
ZQF_RECORD(PF_ANSICallbacks, 160);

// Several 4-byte members stand before pointers and leave gaps of 4 bytes: name ends at 36 and
// global_data starts at 40, num_params ends at 52 and sequence_data starts at 56.
ZQF_MEMBER(PF_OutData, my_version, 0, 4);
ZQF_MEMBER(PF_OutData, name, 4, 32);
ZQF_MEMBER(PF_OutData, global_data, 40, 8);
ZQF_MEMBER(PF_OutData, num_params, 48, 4);
ZQF_MEMBER(PF_OutData, sequence_data, 56, 8);
ZQF_MEMBER(PF_OutData, flat_sdata_size, 64, 4);
ZQF_MEMBER(PF_OutData, frame_data, 72, 8);
ZQF_MEMBER(PF_OutData, width, 80, 4);
ZQF_MEMBER(PF_OutData, height, 84, 4);
ZQF_MEMBER(PF_OutData, origin, 88, 8);
ZQF_MEMBER(PF_OutData, out_flags, 96, 4);
// About prints into this buffer, so the effect's name, version and description must fit in 256
// bytes together with the terminating zero.
ZQF_MEMBER(PF_OutData, return_msg, 100, 256);
ZQF_MEMBER(PF_OutData, start_sampL, 356, 4);
ZQF_MEMBER(PF_OutData, dur_sampL, 360, 4);
ZQF_MEMBER(PF_OutData, dest_snd, 368, 32);
// The second flag word lies far from out_flags at 96, behind the message and the sound world;
// GlobalSetup writes both.
ZQF_MEMBER(PF_OutData, out_flags2, 400, 4);
ZQF_RECORD(PF_OutData, 408);

// The three unused bytes fill the space after the 1-byte flag, so reserved starts at 28 with no
// hidden padding. A size of 44 is only possible while no member needs 8-byte alignment.
ZQF_MEMBER(PF_RenderRequest, rect, 0, 16);
ZQF_MEMBER(PF_RenderRequest, field, 16, 4);
ZQF_MEMBER(PF_RenderRequest, channel_mask, 20, 4);
ZQF_MEMBER(PF_RenderRequest, preserve_rgb_of_zero_alpha, 24, 1);
ZQF_MEMBER(PF_RenderRequest, unused, 25, 3);
ZQF_MEMBER(PF_RenderRequest, reserved, 28, 16);
ZQF_RECORD(PF_RenderRequest, 44);

// The request's 44 bytes put bitdepth directly behind it. That field ends at 46, and 2 bytes of
// padding follow before the pointer at 48.
ZQF_MEMBER(PF_PreRenderInput, output_request, 0, 44);
ZQF_MEMBER(PF_PreRenderInput, bitdepth, 44, 2);
ZQF_MEMBER(PF_PreRenderInput, gpu_data, 48, 8);
ZQF_MEMBER(PF_PreRenderInput, what_gpu, 56, 4);
ZQF_MEMBER(PF_PreRenderInput, device_index, 60, 4);
ZQF_RECORD(PF_PreRenderInput, 64);

// Two 1-byte fields and the 2-byte flags end at 36, so 4 bytes of padding precede pre_render_data
// at 40.
ZQF_MEMBER(PF_PreRenderOutput, result_rect, 0, 16);
ZQF_MEMBER(PF_PreRenderOutput, max_result_rect, 16, 16);
ZQF_MEMBER(PF_PreRenderOutput, solid, 32, 1);
ZQF_MEMBER(PF_PreRenderOutput, reserved, 33, 1);
ZQF_MEMBER(PF_PreRenderOutput, flags, 34, 2);
ZQF_MEMBER(PF_PreRenderOutput, pre_render_data, 40, 8);
ZQF_MEMBER(PF_PreRenderOutput, delete_pre_render_data_func, 48, 8);
ZQF_RECORD(PF_PreRenderOutput, 56);

ZQF_MEMBER(PF_PreRenderCallbacks, checkout_layer, 0, 8);
ZQF_MEMBER(PF_PreRenderCallbacks, GuidMixInPtr, 8, 8);
ZQF_RECORD(PF_PreRenderCallbacks, 16);

ZQF_MEMBER(PF_PreRenderExtra, input, 0, 8);
ZQF_MEMBER(PF_PreRenderExtra, output, 8, 8);
ZQF_MEMBER(PF_PreRenderExtra, cb, 16, 8);
ZQF_RECORD(PF_PreRenderExtra, 24);

// The 8-byte ratio sits at 32, yet the record ends at 76, which is no multiple of 8, so its
// members are all aligned to 4 bytes or less.
ZQF_MEMBER(PF_CheckoutResult, result_rect, 0, 16);
ZQF_MEMBER(PF_CheckoutResult, max_result_rect, 16, 16);
ZQF_MEMBER(PF_CheckoutResult, par, 32, 8);
ZQF_MEMBER(PF_CheckoutResult, solid, 40, 1);
ZQF_MEMBER(PF_CheckoutResult, reservedB, 41, 3);
ZQF_MEMBER(PF_CheckoutResult, ref_width, 44, 4);
ZQF_MEMBER(PF_CheckoutResult, ref_height, 48, 4);
ZQF_MEMBER(PF_CheckoutResult, reserved, 52, 24);
ZQF_RECORD(PF_CheckoutResult, 76);

// Agrees with PF_PreRenderInput up to bitdepth, then differs: pre_render_data takes offset 48 and
// moves gpu_data to 56. The two records cannot stand in for each other.
ZQF_MEMBER(PF_SmartRenderInput, output_request, 0, 44);
ZQF_MEMBER(PF_SmartRenderInput, bitdepth, 44, 2);
ZQF_MEMBER(PF_SmartRenderInput, pre_render_data, 48, 8);
ZQF_MEMBER(PF_SmartRenderInput, gpu_data, 56, 8);
ZQF_MEMBER(PF_SmartRenderInput, what_gpu, 64, 4);
ZQF_MEMBER(PF_SmartRenderInput, device_index, 68, 4);
ZQF_RECORD(PF_SmartRenderInput, 72);

ZQF_MEMBER(PF_SmartRenderCallbacks, checkout_layer_pixels, 0, 8);
ZQF_MEMBER(PF_SmartRenderCallbacks, checkin_layer_pixels, 8, 8);
ZQF_MEMBER(PF_SmartRenderCallbacks, checkout_output, 16, 8);
ZQF_RECORD(PF_SmartRenderCallbacks, 24);

// There is no output pointer here, so cb is at 8, while in PF_PreRenderExtra it is at 16.
ZQF_MEMBER(PF_SmartRenderExtra, input, 0, 8);
ZQF_MEMBER(PF_SmartRenderExtra, cb, 8, 8);
ZQF_RECORD(PF_SmartRenderExtra, 16);

// pixelAt finds every pixel from data and rowbytes. world_flags ends at 20, so 4 bytes of padding
// come before data; the same happens before platform_ref, where extent_hint ends at 60.
ZQF_MEMBER(PF_LayerDef, reserved0, 0, 8);
ZQF_MEMBER(PF_LayerDef, reserved1, 8, 8);
ZQF_MEMBER(PF_LayerDef, world_flags, 16, 4);
ZQF_MEMBER(PF_LayerDef, data, 24, 8);
ZQF_MEMBER(PF_LayerDef, rowbytes, 32, 4);
ZQF_MEMBER(PF_LayerDef, width, 36, 4);
ZQF_MEMBER(PF_LayerDef, height, 40, 4);
ZQF_MEMBER(PF_LayerDef, extent_hint, 44, 16);
ZQF_MEMBER(PF_LayerDef, platform_ref, 64, 8);
ZQF_MEMBER(PF_LayerDef, reserved_long1, 72, 4);
ZQF_MEMBER(PF_LayerDef, reserved_long4, 80, 8);
ZQF_MEMBER(PF_LayerDef, pix_aspect_ratio, 88, 8);
ZQF_MEMBER(PF_LayerDef, reserved_long2, 96, 8);
ZQF_MEMBER(PF_LayerDef, origin_x, 104, 4);
ZQF_MEMBER(PF_LayerDef, origin_y, 108, 4);
ZQF_MEMBER(PF_LayerDef, reserved_long3, 112, 4);
ZQF_MEMBER(PF_LayerDef, dephault, 116, 4);
ZQF_RECORD(PF_LayerDef, 120);

// Checked-out parameters are read as an array, so the record size is also the stride: record 2
// starts at byte 352. A wrong size would leave record 0 readable and misread all the later ones.
ZQF_MEMBER(PF_ParamDef, uu, 0, 4);
ZQF_MEMBER(PF_ParamDef, ui_flags, 4, 4);
ZQF_MEMBER(PF_ParamDef, ui_width, 8, 2);
ZQF_MEMBER(PF_ParamDef, ui_height, 10, 2);
ZQF_MEMBER(PF_ParamDef, param_type, 12, 4);
// Room for 31 characters and the terminating zero.
ZQF_MEMBER(PF_ParamDef, name, 16, 32);
ZQF_MEMBER(PF_ParamDef, flags, 48, 4);
ZQF_MEMBER(PF_ParamDef, unused, 52, 4);
ZQF_MEMBER(PF_ParamDef, u, 56, 120);
ZQF_RECORD(PF_ParamDef, 176);

// As large as a PF_LayerDef. A slider uses 88 of these bytes and a popup or checkbox 16, but every
// parameter record carries the full 120.
ZQF_RECORD(PF_ParamDefUnion, 120);

// The value is 8 bytes wide while the limits and the default are 4 each. The 1-byte useExponent at
// 80 is followed by 3 bytes of padding.
ZQF_MEMBER(PF_FloatSliderDef, value, 0, 8);
ZQF_MEMBER(PF_FloatSliderDef, phase, 8, 8);
ZQF_MEMBER(PF_FloatSliderDef, value_desc, 16, 32);
ZQF_MEMBER(PF_FloatSliderDef, valid_min, 48, 4);
ZQF_MEMBER(PF_FloatSliderDef, valid_max, 52, 4);
ZQF_MEMBER(PF_FloatSliderDef, slider_min, 56, 4);
ZQF_MEMBER(PF_FloatSliderDef, slider_max, 60, 4);
ZQF_MEMBER(PF_FloatSliderDef, dephault, 64, 4);
ZQF_MEMBER(PF_FloatSliderDef, precision, 68, 2);
ZQF_MEMBER(PF_FloatSliderDef, display_flags, 70, 2);
ZQF_MEMBER(PF_FloatSliderDef, fs_flags, 72, 4);
ZQF_MEMBER(PF_FloatSliderDef, curve_tolerance, 76, 4);
ZQF_MEMBER(PF_FloatSliderDef, useExponent, 80, 1);
ZQF_MEMBER(PF_FloatSliderDef, exponent, 84, 4);
ZQF_RECORD(PF_FloatSliderDef, 88);

// The count and the default are 2 bytes each, which is why addParam narrows both to A_short.
ZQF_MEMBER(PF_PopupDef, value, 0, 4);
ZQF_MEMBER(PF_PopupDef, num_choices, 4, 2);
ZQF_MEMBER(PF_PopupDef, dephault, 6, 2);
ZQF_MEMBER(PF_PopupDef, u, 8, 8);
ZQF_RECORD(PF_PopupDef, 16);

ZQF_MEMBER(PF_CheckBoxDef, value, 0, 4);
ZQF_MEMBER(PF_CheckBoxDef, dephault, 4, 1);
ZQF_MEMBER(PF_CheckBoxDef, reserved, 5, 1);
ZQF_MEMBER(PF_CheckBoxDef, reserved1, 6, 2);
ZQF_MEMBER(PF_CheckBoxDef, u, 8, 8);
ZQF_RECORD(PF_CheckBoxDef, 16);

// The handler receives this record as an untyped pointer and casts it, so the compiler cannot
// notice a mismatch there.
ZQF_MEMBER(PF_ExtDependenciesExtra, check_type, 0, 4);
ZQF_MEMBER(PF_ExtDependenciesExtra, dependencies_strH, 8, 8);
ZQF_RECORD(PF_ExtDependenciesExtra, 16);

ZQF_MEMBER(SPBasicSuite, AcquireSuite, 0, 8);
ZQF_MEMBER(SPBasicSuite, ReleaseSuite, 8, 8);
ZQF_MEMBER(SPBasicSuite, IsEqual, 16, 8);
ZQF_MEMBER(SPBasicSuite, AllocateBlock, 24, 8);
ZQF_MEMBER(SPBasicSuite, FreeBlock, 32, 8);
ZQF_MEMBER(SPBasicSuite, ReallocateBlock, 40, 8);
ZQF_MEMBER(SPBasicSuite, Undefined, 48, 8);
ZQF_RECORD(SPBasicSuite, 56);

// Same offsets as in PF_ANSICallbacks but without ansi_procs, hence 152 bytes. Only the two
// functions the handlers call are checked singly.
ZQF_MEMBER(PF_ANSICallbacksSuite1, sprintf, 120, 8);
ZQF_MEMBER(PF_ANSICallbacksSuite1, strcpy, 128, 8);
ZQF_RECORD(PF_ANSICallbacksSuite1, 152);

ZQF_MEMBER(PF_HandleSuite1, host_new_handle, 0, 8);
ZQF_MEMBER(PF_HandleSuite1, host_lock_handle, 8, 8);
ZQF_MEMBER(PF_HandleSuite1, host_unlock_handle, 16, 8);
ZQF_MEMBER(PF_HandleSuite1, host_dispose_handle, 24, 8);
ZQF_MEMBER(PF_HandleSuite1, host_get_handle_size, 32, 8);
ZQF_MEMBER(PF_HandleSuite1, host_resize_handle, 40, 8);
ZQF_RECORD(PF_HandleSuite1, 48);

// HostSuites passes this constant to AcquireSuite, and another value would request a different
// version from the table checked above.
static_assert(kPFHandleSuiteVersion1 == 2,
              "the handle suite's version 2 is named kPFHandleSuiteVersion1");
