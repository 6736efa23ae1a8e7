// A static guide: the starting banner, eight steps that each open the page
// they describe, the frequently asked questions and a closing note.
import { ChevronDown, Rocket, Settings, ShieldCheck } from "lucide-react";
import { useSectionHighlight } from "../onboarding/useSectionHighlight";
import type { PageId } from "../shell/navigation";
import { CardTitle } from "../widgets/CardTitle";
import { PageHeader } from "../widgets/PageHeader";
import { HELP_GUIDE_STEPS, HELP_QUESTIONS } from "./helpGuide";

export interface HelpPageProps {
  /** Raised by the shell each time the first-run dialog sends the user here. */
  focusStartToken?: number;
  onNavigate(page: PageId): void;
}

export function HelpPage({ focusStartToken = 0, onNavigate }: HelpPageProps) {
  const banner = useSectionHighlight<HTMLElement>(focusStartToken);
  return (
    <>
      <PageHeader eyebrow="PANDUAN" title="Bantuan" />
      <section ref={banner.ref} className={`help-hero ${banner.className}`}>
        <div className="help-hero-icon">
          <Rocket size={24} />
        </div>
        <div>
          <small>MULAI DARI SINI</small>
          <h2>Bangun kebiasaan trading yang terukur</h2>
          <p>
            Alur yang disarankan: atur aplikasi, buat plan, catat BUY, kelola SELL, lalu evaluasi hasilnya. Corvinalis menyimpan
            perubahan secara otomatis.
          </p>
        </div>
        <button type="button" onClick={() => onNavigate("settings")}>
          <Settings size={15} /> Pengaturan Awal
        </button>
      </section>
      <div className="help-layout">
        <div className="help-toc card">
          <CardTitle title="Panduan Penggunaan" subtitle="8 langkah" />
          {HELP_GUIDE_STEPS.map((step) => (
            <a key={step.number} href={`#help-${step.number}`}>
              <span>{step.number}</span> {step.title}
            </a>
          ))}
        </div>
        <div className="help-content">
          {HELP_GUIDE_STEPS.map((step, index) => (
            <details key={step.number} id={`help-${step.number}`} className="help-section card" open={index === 0}>
              <summary>
                <span className="help-number">{step.number}</span>
                <div>
                  <h3>{step.title}</h3>
                  <p>{step.summary}</p>
                </div>
                <ChevronDown size={18} />
              </summary>
              <ol>
                {step.steps.map((text) => (
                  <li key={text}>{text}</li>
                ))}
              </ol>
              <button type="button" className="secondary" onClick={() => onNavigate(step.page)}>
                {step.action}
              </button>
            </details>
          ))}
          <section className="card help-faq">
            <CardTitle title="Pertanyaan Umum" />
            {HELP_QUESTIONS.map(({ question, answer }) => (
              <div key={question}>
                <details>
                  <summary>
                    {question} <ChevronDown size={15} />
                  </summary>
                  <p>{answer}</p>
                </details>
              </div>
            ))}
          </section>
          <div className="help-note">
            <ShieldCheck size={18} />
            <div>
              <b>Catatan penting</b>
              <p>Corvinalis adalah alat pencatatan dan evaluasi, bukan pemberi sinyal BUY/SELL atau jaminan keuntungan.</p>
            </div>
          </div>
        </div>
      </div>
    </>
  );
}
