#pragma once

/// What a keyframe of the animated splash can do, with the form of each argument. Times are in ms, and files lie
/// behind the script's `filePrefix`. A command with an unknown code, or with too few parts, does nothing.
namespace SpriteCommand {
enum : int {
    /// "show", "hide", "fadein[,time[,level]]" or "fadeout[,time[,level]]". With a level a fade starts from the
    /// sprite as it is, otherwise from the far end. A fade-out always goes to 0.
    SpriteVisibility = 0,
    SpriteAlpha = 1,          ///< 0 to 255.
    SpritePriority = 2,       ///< A lower number is nearer the viewer.
    SpriteMoveTo = 3,         ///< "x,y,time"
    SpriteScaleTo = 4,        ///< "scale,time"
    SpriteRotate = 5,         ///< "degrees,interval" keeps turning; "0,0" stops.
    SpriteRotateTo = 6,       ///< "angle,time"
    SpriteLoop = 7,           ///< "interval,passes"; below 0 passes is for ever.
    SpriteFrameSequence = 8,  ///< One frame to stop on, a list of frames to loop through, or "-1" to drop the list.
    SpriteMirror = 9,         ///< "v", "h" or "off".
    SpriteSmoothing = 10,     ///< "off", or anything else for on.

    // These act on the scene, but their keyframe must still name a sprite that exists.

    BackgroundCrossFade = 93,  ///< A file, or nothing for the first background. Takes a second.
    AnimationMusic = 94,       ///< "file[,fadetime[,loops[,seconds into it]]]" or "fadeout[,time]".
    BackgroundImage = 95,      ///< A file, or nothing for the first background.
    AnimationSubtitle = 96,    ///< The text.
    BackgroundZoom = 97,       ///< "zoom,x,y"; a zoom of 1 ends it.
    AnimationSound = 98,       ///< "file[,repeats]"
};
}  // namespace SpriteCommand
