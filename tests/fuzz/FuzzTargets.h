// The fuzz targets: each takes one input as libFuzzer hands it and drives the game's own reading
// code with it. They expect a started game: the singletons built, the packaged tables loaded, the
// keeps created and bound, a scratch writable directory and the packaged resource root (the fuzz
// programs' FuzzEnvironment, or the corpus replay test's fixture). Hot-update copies under the
// writable directory's "Res/" stand in for the files an input replaces; each target removes its
// copies again, so one input never changes what the next one reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using FuzzInput = std::span<const uint8_t>;

/// Byte 0 picks a keep; the rest is its save file. Every keep is then created and bound, as a
/// start-up does, the others from no file.
void FuzzSaveFile(FuzzInput input);
/// Byte 0 picks a table; the rest replaces its file. Every table is then freed, loaded and bound.
void FuzzTable(FuzzInput input);
/// The input is a layout document, loaded as a widget tree and as a timeline.
void FuzzLayout(FuzzInput input);
/// The input is a sprite-sheet document, registered with the frame cache.
void FuzzSpriteSheet(FuzzInput input);
/// The input is a hot-update manifest text.
void FuzzManifest(FuzzInput input);
/// Byte 0 picks a request code and how the rest is sent back: as the reply's parameter (with a
/// result picked by byte 1), as the whole reply text, or as the raw reply body. The reply is then
/// handled as the HTTP client hands it over, by the checks and the code's finish handler.
void FuzzServerReply(FuzzInput input);

/// Byte 0 picks the Graph request (even: the user's profile, odd: the friends page); the rest is
/// the reply text the plug-in answers it with, handled up to the flow's callback.
void FuzzFacebookReply(FuzzInput input);
/// Byte 0 picks the store's answer (the item information, a purchase, a restored purchase, or the
/// purchase text read alone); the rest up to its first zero byte is the text, after it the
/// signature.
void FuzzStoreAnswer(FuzzInput input);
/// Byte 0 picks whether the rest is the whole purchase ledger file (odd) or its text, written in
/// the save-file format; the payment manager then reads it as a start-up does.
void FuzzLedger(FuzzInput input);
/// The input is the body of a friend picture's download, decoded as the picture.
void FuzzFriendPicture(FuzzInput input);

/// Writes `bytes` to the writable directory + `name`, creating its folders.
void WriteWritableFile(const std::string& name, FuzzInput bytes);
