#!/usr/bin/env python3
"""Writes assets/tour/tour.scn, the built-in tour, from the scenes' scenarios in tests/scenarios/levels/.

Run it from the top of the tree after a scene lands (add it to SCENES). Each scene's lines after its
`app` line are taken as they are, except what a scene played after another needs: it waits for the curtain
before a finger reaches it, the lines that depend on the time since a directly started scene are left out,
the adverts are closed by their button, and sound counts (they add up over the tour) are dropped.
"""
import re

HEAD = '''# The built-in tour: what `scripts/play` shows on a machine without a display. The game starts with
# the local services, a grown-up passes the consent popups' check and picks basic adverts, the menu
# opens (adverts are closed by their button), and each playable scene is played to its hand-over;
# every stage leaves one picture in the output folder. Written by tools/tour/make_tour.py from the
# scenes' scenarios in tests/scenarios/levels/.
services
app
until popup.btn_next.visible == true within 6000
snap 01-consent-hello.png
tap popup.btn_next
until parentgate.ok.visible == true within 1000
frames 2
snap 02-grownups-check.png
solve parentgate
until popup.btn_basic.visible == true within 1000
snap 03-consent-choice.png
tap popup.btn_basic
until host.consentInit == true within 1000
frames 30
snap 03-preloader.png
until root.currentLabel == "startpage" within 10000
frames 2
snap 04-menu.png
tap root.play_btn
# The play button's advert: the loading screen, then the house advert, closed by its button.
until advert.close.visible == true within 6000
frames 2
snap 05-advert.png
tap advert.close'''
SCENES = ['1', '2', '3', '12', '4', '5', '6', '11', '7', '8']  # in the order the game hands over

head = HEAD
out=[head+'\n']
for lv in SCENES:
    body=open(f'tests/scenarios/levels/level{lv}.scn').read().split('\n')
    apps=[i for i,l in enumerate(body) if l.startswith('app ')]
    end=apps[1] if len(apps)>1 else len(body)
    # the lines before a second run's comment belong to it
    while end>apps[0]+1 and body[end-1].startswith('#'): end-=1
    text='\n'.join(body[apps[0]+1:end])
    if lv=='7':
        a=text.index('expect level.panel.y == 967')
        b=text.index('expect level.panel.y == 688')
        text=text[:a]+'# The panel has slid in while the curtain lifted.\n'+text[b:]
    if lv=='8':
        text=text[:text.index('# Without the promotion service')]
    if lv!='1':
        first=[l for l in text.split('\n') if l.startswith('until host.bgClip')][0] if 'until host.bgClip' in text.split('\n')[0] else None
        if first:
            text=text.replace(first, first+'\n# A finger reaches the scene once the curtain has lifted.\nuntil root.screen_mc.y <= -993 within 3000',1)
        else:
            text=f'until host.bgClip == "level{lv}" within 3000\n# A finger reaches the scene once the curtain has lifted.\nuntil root.screen_mc.y <= -993 within 3000\n'+text
    if lv=='1':
        text=text.replace('until host.bgClip == "level1" within 2000','until host.bgClip == "level1" within 3000',1)
        a='wait 1100\nexpect level.arrow_mc.visible == true\n'
        assert a in text
        text=text.replace(a,'wait 1100\n# The black cover after the advert lifts about two seconds after its close.\nuntil ads.cover == false within 3000\nexpect level.arrow_mc.visible == true\n',1)
    if lv=='3':
        a=text.index('# A tap on the hotspot within the first 2 s zooms in at 2.7')
        b=text.index('# At 2 s the scene zooms by itself')
        text=text[:a]+text[b:]
        a=text.index('# The back button zooms out and shows the hotspot again')
        b=text.index('# Moves over the monitor: four move nothing')
        text=text[:a]+text[b:]
        text=text.replace('# At 2 s the scene zooms by itself to scale 2, replacing the manual zoom; the hint and the arrow show.','# At 2 s the scene zooms by itself to scale 2; the hint and the arrow show.')
    if lv=='12':
        a='''tap 640 400
wait 900
# The advert break: no curtain, level 4 comes next.
until host.bgClip == "level4" within 8000
expect host.lev == 4
'''
        assert a in text+'\n', 'l12'
        text=(text+'\n').replace(a,'''# The advert break: the loading screen and the house advert, closed by its button; level 4 comes next.
until advert.close.visible == true within 6000
frames 2
snap advert-break.png
tap advert.close
until host.bgClip == "level4" within 1000
until ads.cover == false within 2200
''')
    out.append(f'\n# Level {lv}.')
    for l in text.rstrip('\n').split('\n'):
        if l.startswith('expect sound'): continue
        out.append(l)
s='\n'.join(out).rstrip('\n')+'\n'
n=[0]
def ren(m):
    n[0]+=1
    name=re.sub(r'^\d+-','',m.group(1))
    return f'snap {n[0]:02d}-{name}.png'
s=re.sub(r'^snap (.*)\.png$', ren, s, flags=re.M)
open('assets/tour/tour.scn','w').write(s)
