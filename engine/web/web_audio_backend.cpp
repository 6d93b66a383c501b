/*
 * Plays voices by passing integer ids to JavaScript functions, which keep the context, the clip
 * buffers and the voice records in Module.zembraAudio. The C++ side holds just the id counters and
 * the map from clip path to clip id. A clip has to be uploaded before a voice can start on it, and
 * Start sees to that through ClipId. Where the page has no Web Audio, Module.zembraAudio is null
 * and the functions return early: Start still hands out ids, but those voices report neither
 * playing nor paused.
 */
#include "engine/web/web_audio_backend.h"

#include <emscripten/emscripten.h>

// The page's side: one AudioContext, buffers by clip id, voices by voice id.
// clang-format off
EM_JS(void, zembra_audio_open, (), {
  if (Module.zembraAudio) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) { Module.zembraAudio = null; return; }
  // The page makes its context while the game downloads (making one can take a tenth of a second).
  const ctx = Module.audioContext instanceof Context ? Module.audioContext : new Context();
  Module.audioContext = null;
  const a = { ctx: ctx, clips: {}, voices: {} };
  Module.zembraAudio = a;
  const resume = () => { if (a.ctx.state !== 'running') a.ctx.resume(); };
  for (const type of ['pointerdown', 'touchstart', 'keydown', 'mousedown'])
    document.addEventListener(type, resume, { capture: true, passive: true });
});
EM_JS(void, zembra_audio_close, (), {
  const a = Module.zembraAudio;
  if (!a) return;
  for (const id in a.voices) try { a.voices[id].source.stop(); } catch (e) {}
  a.ctx.close();
  Module.zembraAudio = null;
});
// Copies the samples into a browser buffer, so the heap memory is not needed after the call.
// Shifting the byte address right by 2 gives the index into the float view.
EM_JS(void, zembra_audio_clip, (int id, const float* samples, int frames, int channels, int rate), {
  const a = Module.zembraAudio;
  if (!a || frames <= 0 || channels <= 0) return;
  const buffer = a.ctx.createBuffer(channels, frames, rate);
  const data = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels);
  for (let c = 0; c < channels; ++c) {
    const out = buffer.getChannelData(c);
    // Samples are interleaved by frame: in stereo, frame 3 of channel 1 is data[3 * 2 + 1] =
    // data[7].
    for (let i = 0; i < frames; ++i) out[i] = data[i * channels + c];
  }
  a.clips[id] = buffer;
});
// startedAt is set back by the offset, so currentTime - startedAt is the play position after a
// resume too: starting at time 10 with offset 3 gives 7, and a pause at 12 reads 5. A looping
// voice's position can exceed the clip, hence the modulo: 9 seconds into a 4 second clip starts at
// 1. The onended check ignores sources that were paused or replaced.
EM_JS(void, zembra_audio_start, (int voice, int clip, float volume, int loop, double offset), {
  const a = Module.zembraAudio;
  if (!a || !a.clips[clip]) return;
  const old = a.voices[voice];
  const gain = old ? old.gain : a.ctx.createGain();
  if (!old) gain.connect(a.ctx.destination);
  gain.gain.value = volume;
  const source = a.ctx.createBufferSource();
  source.buffer = a.clips[clip];
  source.loop = !!loop;
  source.connect(gain);
  const v = { clip: clip, source: source, gain: gain, loop: !!loop, paused: false, ended: false,
              startedAt: a.ctx.currentTime - offset, offset: 0 };
  source.onended = () => { if (a.voices[voice] === v && !v.paused) v.ended = true; };
  source.start(0, offset % source.buffer.duration);
  a.voices[voice] = v;
});
EM_JS(void, zembra_audio_stop, (int voice), {
  const a = Module.zembraAudio;
  const v = a && a.voices[voice];
  if (!v) return;
  v.paused = false;
  try { v.source.stop(); } catch (e) {}
  v.gain.disconnect();
  delete a.voices[voice];
});
EM_JS(void, zembra_audio_pause, (int voice, int paused), {
  const a = Module.zembraAudio;
  const v = a && a.voices[voice];
  if (!v || v.ended || v.paused == !!paused) return;
  if (paused) {
    // A buffer source cannot pause: remember where it was and start again from there.
    v.offset = a.ctx.currentTime - v.startedAt;
    // Stopping the source raises its ended event; this flag keeps onended from taking the pause
    // for the end of the clip.
    v.paused = true;
    try { v.source.stop(); } catch (e) {}
  } else {
    // Read from the gain node, so a volume set during the pause is kept.
    const gain = v.gain.gain.value;
    const offset = v.offset;
    // The record must go before the restart: if it were still there, zembra_audio_start would
    // reuse its gain without connecting it, and the voice would resume silent.
    delete a.voices[voice];
    v.gain.disconnect();
    _zembra_audio_restart(voice, v.clip, gain, v.loop ? 1 : 0, offset);
  }
});
EM_JS(void, zembra_audio_volume, (int voice, float volume), {
  const a = Module.zembraAudio;
  const v = a && a.voices[voice];
  if (v) v.gain.gain.value = volume;
});
// Sets the source for the sound now playing and the record for the source a later resume creates.
EM_JS(void, zembra_audio_loop, (int voice, int loop), {
  const a = Module.zembraAudio;
  const v = a && a.voices[voice];
  if (v) { v.loop = !!loop; v.source.loop = !!loop; }
});
EM_JS(int, zembra_audio_state, (int voice), {
  // 0 gone or ended, 1 playing, 2 paused
  const a = Module.zembraAudio;
  const v = a && a.voices[voice];
  if (!v || v.ended) return 0;
  return v.paused ? 2 : 1;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void zembra_audio_restart(int voice, int clip, float volume, int loop, double offset) {
  zembra_audio_start(voice, clip, volume, loop, offset);
}

namespace Engine {

WebAudioBackend::WebAudioBackend() { zembra_audio_open(); }

WebAudioBackend::~WebAudioBackend() { zembra_audio_close(); }

// Clips are told apart by path alone: a second clip object with the same path plays the samples
// uploaded first.
int WebAudioBackend::ClipId(const AudioClip& clip) {
  auto it = clips.find(clip.Path());
  if (it != clips.end()) return it->second;
  const int id = nextClip++;
  zembra_audio_clip(id, clip.Data().data(), clip.Samples(), clip.Channels(), clip.Frequency());
  clips.emplace(clip.Path(), id);
  return id;
}

VoiceId WebAudioBackend::Start(const VoiceRequest& request) {
  // Voice ids start at 1, so 0 can stand for no voice.
  if (!request.clip) return 0;
  const VoiceId voice = nextVoice++;
  // ClipId runs while the arguments are evaluated, so the buffer exists by the time the voice
  // starts.
  zembra_audio_start(voice, ClipId(*request.clip), request.volume, request.loop ? 1 : 0, 0.0);
  return voice;
}

void WebAudioBackend::Stop(VoiceId voice) { zembra_audio_stop(voice); }
void WebAudioBackend::SetPaused(VoiceId voice, bool paused) { zembra_audio_pause(voice, paused ? 1 : 0); }
void WebAudioBackend::SetVolume(VoiceId voice, float volume) { zembra_audio_volume(voice, volume); }
void WebAudioBackend::SetLoop(VoiceId voice, bool loop) { zembra_audio_loop(voice, loop ? 1 : 0); }
bool WebAudioBackend::IsPlaying(VoiceId voice) const { return zembra_audio_state(voice) == 1; }
bool WebAudioBackend::IsPaused(VoiceId voice) const { return zembra_audio_state(voice) == 2; }

}  // namespace Engine
