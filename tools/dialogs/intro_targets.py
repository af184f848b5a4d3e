"""What the shipped tutorial steps lift out of a screen: a bound VIntroHighlight on the step's target and, for a step
that ends when the target is tapped, a VIntroTargetButton beside the target's Button."""


def intro_target(n, step, tap=False, clickable=None, placeholder=False):
    """Binds node `n` to `step`; a target the step does not ask the player to tap stays untouchable while lifted."""
    n["components"].append({"type": "VIntroHighlight", "BindIntroStep": step,
                            "IsClickable": tap if clickable is None else clickable,
                            "NeedPlaceHolder": placeholder})
    if tap:
        n["components"].append({"type": "VIntroTargetButton", "BindIntroStep": step})
    return n
