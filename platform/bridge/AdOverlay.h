#pragma once
// What a window shows of a playing video: a countdown and a close button that calls
// AdNetworkSimulator::CloseVideo. A headless run has no overlay and the video is only a timer.
namespace Bridge {

class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void VideoStarted(float seconds) = 0;
    virtual void VideoTick(float secondsLeft) = 0;
    virtual void VideoEnded() = 0;
};

}  // namespace Bridge
